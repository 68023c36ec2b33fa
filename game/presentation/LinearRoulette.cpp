/*
 * Reads a multiplier from the text of the tile under a moving pointer. Each frame FollowPointer
 * finds that tile by a screen-point test and parses its label into currentValue. StopPointer
 * freezes the pointer's animation, bounces the tile it rests on and reads it once more, and
 * StartPointer undoes both.
 */
#include "game/presentation/LinearRoulette.h"

#include <charconv>
#include <regex>
#include <string>

#include "platform/animation/AnimationController.h"
#include "platform/data/Fields.h"
#include "platform/log/Log.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/TextLabel.h"

using Platform::Ref;
using Platform::TextLabel;

LinearRoulette::LinearRoulette()
    : pointerAnimatorParameterBounceId(Platform::AnimationController::ParameterId("bounce")) {}

void LinearRoulette::Reflect(Platform::Fields& fields) {
    fields.Add("currentValue", currentValue);
    fields.Add("pointerAnimator", pointerAnimator);
    fields.Add("tiles", tiles);
    fields.Add("pointerRectTransform", pointerRectTransform);
    fields.Operation("StartPointer", [this] { StartPointer(); });
    fields.Operation("StopPointer", [this] { StopPointer(); });
}

void LinearRoulette::OnFrame() {
    FollowPointer();
}

void LinearRoulette::FollowPointer() {
    // Between tiles nothing is found, and currentValue keeps the last multiplier read.
    if (auto tile = FindPointedTile()) UpdateCurrentValue(*tile);
}

void LinearRoulette::StartPointer() {
    if (pointerAnimator) pointerAnimator->SetSpeed(1);
    // The bouncing tile is not remembered, so the flag is cleared on all of them.
    for (auto& tile : tiles) SetBounce(tile, false);
}

void LinearRoulette::StopPointer() {
    if (pointerAnimator) pointerAnimator->SetSpeed(0);
    auto tile = FindPointedTile();
    if (!tile) return;
    SetBounce(tile, true);
    UpdateCurrentValue(*tile);
}

void LinearRoulette::UpdateCurrentValue(const TextLabel& pointedText) {
    static const std::regex notADigit("[^0-9.]");
    std::string digits = std::regex_replace(pointedText.Text(), notADigit, "");
    std::int32_t value = 0;
    // The whole remaining text must be an integer. "X3" becomes "3" and gives 3; "X2.5" keeps its
    // point, so parsing ends early at 2 and the text is rejected, as are an empty text and a
    // number too large for 32 bits. A rejected text leaves currentValue unchanged.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        Platform::Log::Error("LinearRoulette - Cannot read a multiplier from the tile text '" +
                             pointedText.Text() + "'");
        return;
    }
    currentValue = value;
}

Ref<TextLabel> LinearRoulette::FindPointedTile() const {
    if (!pointerRectTransform) return {};
    pointerRectTransform->LocalRect();  // lays the pointer out, so that its position is current
    glm::vec2 pointer(pointerRectTransform->Transform().Position());
    for (auto& tile : tiles) {
        if (!tile) continue;
        auto rect = tile->Get<Platform::RectangleTransform>();
        // Where tiles overlap, the earliest in the list wins.
        if (rect && rect->ContainsScreenPoint(pointer)) return tile;
    }
    return {};
}

void LinearRoulette::SetBounce(const Ref<TextLabel>& tile, bool bounce) const {
    if (!tile) return;
    if (auto animator = tile->Get<Platform::AnimationController>())
        animator->SetBool(pointerAnimatorParameterBounceId, bounce);
}

/*
 * Shows a random word from a list on a label, pops it to full size and empties the label once its
 * time runs out. A show call sets the text first, then arms the timer and starts the scale tween.
 * The frame update counts the timer down and clears the text, and the on flag keeps idle frames
 * from clearing it again.
 */
#include "game/presentation/UIFeedbackHandler.h"

#include "game/presentation/FeedbackRanges.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/random/GlobalRandom.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/TextLabel.h"

void UIFeedbackHandler::Reflect(Platform::Fields& fields) {
    fields.Add("FeedbackLabel", FeedbackLabel);
    fields.Add("ExpirationTime", ExpirationTime);
    fields.Add("LabelList", LabelList);
    fields.Add("_popFromScale", _popFromScale);
    fields.Add("_popSeconds", _popSeconds, FeedbackRanges::AnimationSeconds);
}

void UIFeedbackHandler::OnStart() {
    DeactivateFeedbackLabel();
}

void UIFeedbackHandler::OnFrame() {
    if (!_isTextOn) return;
    _currentTime -= Platform::Clock::FrameTime();
    // A time of exactly 0 still shows the praise for one more frame.
    if (_currentTime < 0) DeactivateFeedbackLabel();
}

void UIFeedbackHandler::ShowRandomFeedbackLabel() {
    if (!FeedbackLabel || LabelList.empty()) return;
    int index = Platform::GlobalRandom::Range(0, static_cast<int>(LabelList.size()));
    FeedbackLabel->SetText(LabelList[index]);
    ActivateFeedbackLabel();
}

// The praise pops: it grows from small past its size and settles, on scaled time like its timer.
void UIFeedbackHandler::ActivateFeedbackLabel() {
    _isTextOn = true;
    _currentTime = ExpirationTime;
    if (!FeedbackLabel) return;
    // The callback holds its own copy of the reference and tests it at each step, so a label
    // destroyed during the pop is skipped.
    auto label = FeedbackLabel;
    Platform::Tweens::Of(Platform::World::Current())
        .Value(
            FeedbackLabel->Object(), _popFromScale, 1.0f, _popSeconds,
            [label](float scale) {
                if (label) label->Transform().SetLocalScale(glm::vec3(scale, scale, 1));
            },
            tweeny::easing::backOut);
}

void UIFeedbackHandler::DeactivateFeedbackLabel() {
    if (!FeedbackLabel) return;
    FeedbackLabel->SetText("");
    _isTextOn = false;
}

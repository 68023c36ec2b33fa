#include "game/presentation/UIFeedbackHandler.h"

#include "platform/core/Clock.h"
#include "platform/data/Fields.h"
#include "platform/random/GlobalRandom.h"
#include "platform/ui/TextLabel.h"

void UIFeedbackHandler::Reflect(Platform::Fields& fields) {
    fields.Add("FeedbackLabel", FeedbackLabel);
    fields.Add("ExpirationTime", ExpirationTime);
    fields.Add("LabelList", LabelList);
}

void UIFeedbackHandler::OnStart() { DeactivateFeedbackLabel(); }

void UIFeedbackHandler::OnFrame() {
    if (!_isTextOn) return;
    _currentTime -= Platform::Clock::FrameTime();
    if (_currentTime < 0) DeactivateFeedbackLabel();
}

void UIFeedbackHandler::ShowRandomFeedbackLabel() {
    if (!FeedbackLabel || LabelList.empty()) return;
    int index = Platform::GlobalRandom::Range(0, static_cast<int>(LabelList.size()));
    FeedbackLabel->SetText(LabelList[index]);
    ActivateFeedbackLabel();
}

void UIFeedbackHandler::ActivateFeedbackLabel() {
    _isTextOn = true;
    _currentTime = ExpirationTime;
}

void UIFeedbackHandler::DeactivateFeedbackLabel() {
    if (!FeedbackLabel) return;
    FeedbackLabel->SetText("");
    _isTextOn = false;
}

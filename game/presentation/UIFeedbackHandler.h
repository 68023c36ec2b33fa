#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class TextLabel;
}

// A short word of praise, picked at random, that empties itself after ExpirationTime seconds of scaled
// time (it stands still while a hint pauses the game).
class UIFeedbackHandler : public Platform::Component {
public:
    Platform::Ref<Platform::TextLabel> FeedbackLabel;
    float ExpirationTime = 1;
    std::vector<std::string> LabelList;

    void Reflect(Platform::Fields& fields) override;
    void OnStart() override;
    void OnFrame() override;

    // Replaces any praise showing and starts its time again.
    void ShowRandomFeedbackLabel();
    void ActivateFeedbackLabel();
    // Empties the label (it is never hidden).
    void DeactivateFeedbackLabel();

    bool IsTextOn() const { return _isTextOn; }

private:
    bool _isTextOn = false;
    float _currentTime = 0;
    // The praise pops from this share of its size up to its size, in these seconds.
    float _popFromScale = 0.3f;
    float _popSeconds = 0.3f;
};

#include "app/HumanReflexes.h"

#include <algorithm>

namespace {
// How much later than meant a late tap lands.
constexpr float LateMin = 0.3f;
constexpr float LateMax = 0.8f;
}  // namespace

std::optional<std::size_t> HumanReflexes::Due(const std::vector<bool>& wrongSide, double now) {
    if (_pending) {
        // A meant tap that is no longer needed by the time it comes is held back.
        bool stillWanted =
            _pending->gate < wrongSide.size() && (_pending->forced || wrongSide[_pending->gate]);
        if (!stillWanted) _pending.reset();
    }
    if (!_pending) {
        auto wrong = std::find(wrongSide.begin(), wrongSide.end(), true);
        if (wrong == wrongSide.end()) return std::nullopt;
        Decide(static_cast<std::size_t>(wrong - wrongSide.begin()), wrongSide.size(), now);
    }
    if (now < _pending->due) return std::nullopt;
    return _pending->gate;
}

void HumanReflexes::Tapped(double now) {
    if (!_pending) return;
    Pending done = *_pending;
    _pending.reset();
    if (done.undoAfter) _pending = Pending{done.gate, now + ReactionDelay(), true, false};
}

void HumanReflexes::Decide(std::size_t gate, std::size_t gateCount, double now) {
    Pending pending{gate, now + ReactionDelay(), false, false};
    switch (DrawMistake(gateCount)) {
        case Mistake::None:
            break;
        case Mistake::Late:
            pending.due += _random.Range(LateMin, LateMax);
            break;
        case Mistake::UndoneEarly:
            pending.undoAfter = true;
            break;
        case Mistake::OtherGate:
            pending.gate =
                (gate + 1 + static_cast<std::size_t>(_random.Next(0, static_cast<int>(gateCount) - 1))) %
                gateCount;
            pending.forced = true;
            break;
    }
    _pending = pending;
}

double HumanReflexes::ReactionDelay() {
    return _random.Range(_profile.ReactionMin, _profile.ReactionMax);
}

// The three kinds are equally likely; with a single gate there is no other one to hit, and the tap is late.
HumanReflexes::Mistake HumanReflexes::DrawMistake(std::size_t gateCount) {
    if (_random.NextDouble() >= _profile.MistakeShare) return Mistake::None;
    auto kind = static_cast<Mistake>(_random.Next(1, 4));
    return kind == Mistake::OtherGate && gateCount < 2 ? Mistake::Late : kind;
}

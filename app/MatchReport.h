#pragma once

#include <string>
#include <vector>

#include "app/MatchRecord.h"

// The results of a run's matches as text lines and as JSON.
class MatchReport {
public:
    // "level L: RESULT points P coins C seconds S".
    static std::string Line(const MatchRecord& match);
    // A JSON array with one object per match: level, result, points, coins, seconds, allies.
    static std::string Json(const std::vector<MatchRecord>& matches);
};

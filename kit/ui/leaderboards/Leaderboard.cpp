/*
 * Ranks a stored score against a shuffled list of names and fills a scroll panel with the rows
 * around that rank. A show has a fixed order: GenerateLeaderboard clears the old rows, loads the
 * names if needed, reads the score and clones new rows; then the scroll offset is set and the
 * panel made visible. The increment variant saves the raised score first, because the rows are
 * built from what the store returns. The names stay in the component, so their order holds from
 * show to show.
 */
#include "kit/ui/leaderboards/Leaderboard.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/Scenes.h"
#include "platform/data/AppResources.h"
#include "platform/data/Fields.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/random/GlobalRandom.h"
#include "platform/random/SeededRandom.h"

using namespace Platform;

namespace ZeltoGameKitUI::Leaderboards {
namespace {

constexpr const char* NamesResource = "Json/leaderboard";
constexpr int IntMax = std::numeric_limits<int>::max();

// Stored points are used as they are, so the arithmetic on them must not overflow.
int Saturated(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), IntMax));
}

// Each name gets a random key from a generator of its own and the names are sorted by it; equal keys keep
// their file order. Each run shuffles anew unless its seed was given.
std::vector<std::string> Shuffled(std::vector<std::string> names) {
    auto random = GlobalRandom::NewGenerator();
    std::vector<std::pair<int, std::string>> keyed;
    keyed.reserve(names.size());
    for (auto& name : names) keyed.emplace_back(random.Next(0, IntMax), std::move(name));
    // Only the keys are compared: comparing whole pairs would put equal keys in alphabetical
    // order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> shuffled;
    shuffled.reserve(keyed.size());
    for (auto& entry : keyed) shuffled.push_back(std::move(entry.second));
    return shuffled;
}

}  // namespace

void Leaderboard::OnCreate() {
    if (_content) _content->SetActive(false);
}

void Leaderboard::OnStart() {
    if (_closeButton) {
        auto self = Self<Leaderboard>();
        // A click only raises onClose; the panel stays visible until a listener calls Close.
        _closeButton->OnClick.AddListener([self] {
            if (self) self->onClose.Invoke();
        });
    }
    LoadNamesIfNeeded();
}

void Leaderboard::ShowLeaderBoard() {
    if (!GenerateLeaderboard()) return;
    CenterScrollPosition();
    ShowContent();
}

void Leaderboard::ShowLeaderBoardIncrement() {
    int points = GetPoints();
    // The old rank is taken before the save, from the names OnStart loaded. With no names loaded,
    // a score of 0 or more ranks 1 and the trigger is not set.
    int positionBefore = GetPosition(points);
    // The sum is made in 64 bits, so a score near the int maximum stops there instead of wrapping.
    // It is saved even when the names then fail to load.
    SavePoints(Saturated(std::int64_t{points} + _pointsIncrement));
    if (!GenerateLeaderboard()) return;
    CenterScrollPosition();
    ShowContent();
    if (positionBefore > 1 && _animator) _animator->SetTrigger(_scrollTrigger);
}

void Leaderboard::Close() {
    if (_content) _content->SetActive(false);
}

void Leaderboard::ShowContent() {
    if (_content) _content->SetActive(true);
}

bool Leaderboard::GenerateLeaderboard() {
    ClearSrollView();
    if (!LoadNamesIfNeeded()) return false;
    int points = GetPoints();
    int position = GetPosition(points);
    auto count = static_cast<std::int64_t>(_leaderboardsNames.size());
    // These are list indexes, rank minus 1, with end excluded. For 100 names, 20 points and the
    // default offsets, the rank is 81, first is 70 and end is 90: ranks 71 to 90, worth 30 down to
    // 11 points.
    std::int64_t first = std::max<std::int64_t>(0, std::int64_t{position} - 1 - _topOffset);
    std::int64_t end = std::min<std::int64_t>(count, std::int64_t{position} - 1 + _bottomOffset);
    if (_playerItem) {
        _playerItem->SetPosition(position);
        _playerItem->SetPoints(points);
    }
    for (std::int64_t i = first; i < end; ++i) {
        auto row = Scenes::Clone(_item, glm::vec3(0), glm::quat(1, 0, 0, 0));
        // A failed clone leaves out one row; the others keep their ranks, which come from i.
        if (!row) continue;
        if (auto item = row->Get<LeaderboardItem>()) {
            item->SetPosition(static_cast<int>(i + 1));
            item->SetName(_leaderboardsNames[static_cast<std::size_t>(i)]);
            // The product is 64-bit because count is: 10000 names at 1000000 points each give
            // 10000000000 for the first, shown as the int maximum.
            item->SetPoints(Saturated((count - i) * _pointsPerRank));
        }
        if (_scrollContent) row->Transform().SetParent(_scrollContent->Object().TransformRef(), false);
    }
    PlacePlayerRow(position);
    return true;
}

int Leaderboard::GetPosition(int points) const {
    auto count = static_cast<std::int64_t>(_leaderboardsNames.size());
    // The division drops the remainder: with 100 names, 100 points per rank and a score of 250,
    // the rank is 100 - 2 + 1 = 99, level with the name worth 200. The divisor must not be 0.
    return std::max(1, Saturated(count - points / _pointsPerRank + 1));
}

// The old rows also leave the layout at once: they would otherwise be drawn for the rest of this frame.
void Leaderboard::ClearSrollView() {
    if (!_scrollContent) return;
    // Every child goes, so a fixed element placed under _scrollContent would be lost at the first
    // show.
    for (auto& child : _scrollContent->Transform().Children()) {
        child->Object().SetActive(false);
        Scenes::Destroy(child->Object());
    }
}

// The scroll offset is the content's anchored height: it moves the rows up by _topOffset - 2 rows.
void Leaderboard::CenterScrollPosition() {
    if (!_scrollContent) return;
    // The player row's height stands in for that of the generated rows, so both need the same
    // height. With _topOffset 10 the content moves up by 8 rows, which leaves two of the ten
    // better ranks above the player's.
    float offset = PlayerRowHeight() * static_cast<float>(_topOffset - 2);
    _scrollContent->SetAnchoredPosition({_scrollContent->AnchoredPosition().x, offset});
}

// Near the top the player row moves up, by one row at rank 2 and two rows at rank 1, from where it rests.
void Leaderboard::PlacePlayerRow(int position) {
    auto row = _playerItem ? _playerItem->Get<RectangleTransform>() : Ref<RectangleTransform>();
    if (!row) return;
    glm::vec2 anchored = row->AnchoredPosition();
    if (!_playerRowRestY) _playerRowRestY = anchored.y;
    // For a row height of 50, rank 1 gives 100, rank 2 gives 50 and rank 3 gives 0. GetPosition
    // returns at least 1, so the lift is at most two rows.
    float lift = position <= 2 ? PlayerRowHeight() * static_cast<float>(3 - position) : 0.0f;
    row->SetAnchoredPosition({anchored.x, *_playerRowRestY + lift});
}

float Leaderboard::PlayerRowHeight() const {
    auto row = _playerItem ? _playerItem->Get<RectangleTransform>() : Ref<RectangleTransform>();
    return row ? row->LocalRect().height : 0.0f;
}

bool Leaderboard::LoadNamesIfNeeded() {
    // An empty list counts as not loaded: a file with no names is read again on each call, though
    // the call still succeeds.
    if (!_leaderboardsNames.empty()) return true;
    auto names = LoadLeaderboardNamesJson();
    if (!names) return false;
    _leaderboardsNames = std::move(*names);
    return true;
}

std::optional<std::string> Leaderboard::BeyondLimits(const std::vector<std::string>& names) {
    if (names.size() > MaxNames)
        return fmt::format("Items: {} names are more than the limit of {}", names.size(), MaxNames);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The limit counts bytes, so a name in UTF-8 with multibyte characters reaches it with
        // fewer than 256 characters.
        if (names[i].size() > MaxNameBytes) {
            return fmt::format("Items[{}]: a name of {} bytes is longer than the limit of {}", i,
                               names[i].size(), MaxNameBytes);
        }
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> Leaderboard::LoadLeaderboardNamesJson() {
    auto text = AppResources::LoadText(NamesResource);
    if (!text) return std::nullopt;
    std::string error;
    auto names = FromJsonArray<std::string>(*text, error);
    // A broken limit is turned into the same failure as unreadable text, so both end in the one
    // error line below.
    if (auto beyond = names ? BeyondLimits(*names) : std::nullopt) {
        error = *beyond;
        names.reset();
    }
    if (!names) {
        Log::Error(fmt::format("Leaderboard names '{}' cannot be read: {}", NamesResource, error));
        return std::nullopt;
    }
    return Shuffled(std::move(*names));
}

int Leaderboard::GetPoints() {
    return PreferenceStore::GetInt(POINTS, DefaultPoints);
}

void Leaderboard::SavePoints(int points) {
    PreferenceStore::SetInt(POINTS, points);
}

void Leaderboard::Reflect(Fields& fields) {
    fields.Add("onClose", onClose);
    fields.Add("_content", _content);
    fields.Add("_scrollContent", _scrollContent);
    fields.Add("_playerItem", _playerItem);
    fields.Add("_item", _item);
    fields.Add("_animator", _animator);
    fields.Add("_closeButton", _closeButton);
    fields.Add("_topOffset", _topOffset);
    fields.Add("_bottomOffset", _bottomOffset);
    fields.Add("_pointsIncrement", _pointsIncrement);
    // The lower bound is 1 because GetPosition divides by this value.
    fields.Add("_pointsPerRank", _pointsPerRank, {1, 1000000});
    fields.Operation("ShowLeaderBoard", [this] { ShowLeaderBoard(); });
    fields.Operation("ShowLeaderBoardIncrement", [this] { ShowLeaderBoardIncrement(); });
    fields.Operation("Close", [this] { Close(); });
}

}  // namespace ZeltoGameKitUI::Leaderboards

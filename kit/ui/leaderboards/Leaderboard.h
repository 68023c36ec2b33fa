#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/ui/leaderboards/LeaderboardItem.h"
#include "platform/animation/AnimationController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Template.h"
#include "platform/data/JsonText.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectangleTransform.h"

namespace ZeltoGameKitUI::Leaderboards {

// A leaderboard made up on the device: the names of the resource "Json/leaderboard", shuffled once per
// panel, where the name at index i has N - i points and rank i + 1 (N names), and the player's row ranked
// among them by the points kept under "LEADERBOARD_POINTS" (20 when absent). With _pointsPerRank above 1
// the names' points are spaced that far apart ((N - i) * _pointsPerRank), so that a game whose scores run
// into the hundreds ranks them among the same N names; a player between two names ranks below the better.
// Each increment show adds _pointsIncrement points, so the player climbs. Rows are generated from _topOffset
// ranks above the player's down to _bottomOffset - 1 below it.
//
// A player with more points than the best name (more than N) shows as rank 1, above every name, and the
// rows then start at the top of the list; the rank formula alone would give 0 or less.
//
// Fields: "onClose", "_content", "_scrollContent", "_playerItem", "_item", "_animator", "_closeButton",
// "_topOffset", "_bottomOffset", "_pointsIncrement", "_pointsPerRank"; operations "ShowLeaderBoard",
// "ShowLeaderBoardIncrement", "Close".
class Leaderboard : public Platform::Component {
public:
    // The shape of the names file: {"Items": [...]}.
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
        friend void from_json(const nlohmann::json& json, Wrapper& wrapper) {
            json.at("Items").get_to(wrapper.Items);
        }
    };

    // Raised when the close button is clicked.
    Platform::Event<> onClose;

    // Fills the rows, places the scroll content and shows the panel.
    void ShowLeaderBoard();
    // The same after adding _pointsIncrement to the stored points (stored, not flushed); sets the trigger
    // "scroll" when the player was not already first.
    void ShowLeaderBoardIncrement();
    // Hides the panel; does not raise onClose.
    void Close();

    // The Items of {"Items": [...]}; empty, with `error` set, when the text is not of that shape.
    template <class T>
    static std::optional<std::vector<T>> FromJsonArray(std::string_view json, std::string& error) {
        auto parsed = Platform::JsonText::Parse(json, error);
        if (!parsed) return std::nullopt;
        try {
            return parsed->get<Wrapper<T>>().Items;
        } catch (const nlohmann::json::exception& exception) {
            error = exception.what();
            return std::nullopt;
        }
    }

    void OnCreate() override;
    void OnStart() override;
    void Reflect(Platform::Fields& fields) override;

    // The preference key of the player's points.
    static constexpr std::string_view POINTS = "LEADERBOARD_POINTS";

private:
    static constexpr int DefaultPoints = 20;
    // Every name becomes a row's label: a file may hold no more names, and no longer ones, than these.
    static constexpr std::size_t MaxNames = 10000;
    static constexpr std::size_t MaxNameBytes = 256;

    // False, with the rows cleared and after an error line, when the names could not be loaded.
    bool GenerateLeaderboard();
    // N - points / _pointsPerRank + 1, but never above first place.
    int GetPosition(int points) const;
    void ClearSrollView();
    void CenterScrollPosition();
    void PlacePlayerRow(int position);
    float PlayerRowHeight() const;
    void ShowContent();
    // Keeps the names once loaded; false after an error line.
    bool LoadNamesIfNeeded();
    // Where the names break a limit ("Items[3]: ..."); empty when none does.
    static std::optional<std::string> BeyondLimits(const std::vector<std::string>& names);
    // The names of the resource, shuffled; empty after an error line.
    static std::optional<std::vector<std::string>> LoadLeaderboardNamesJson();
    static int GetPoints();
    static void SavePoints(int points);

    Platform::Ref<Platform::SceneObject> _content;
    Platform::Ref<Platform::RectangleTransform> _scrollContent;
    Platform::Ref<LeaderboardItem> _playerItem;
    Platform::TemplateRef _item;
    Platform::Ref<Platform::AnimationController> _animator;
    Platform::Ref<Platform::Button> _closeButton;
    std::int32_t _topOffset = 10;
    std::int32_t _bottomOffset = 10;
    std::int32_t _pointsIncrement = 10;
    std::int32_t _pointsPerRank = 1;
    std::vector<std::string> _leaderboardsNames;
    // Where the player row rests: the lift near the top is applied from here, not added up show by show.
    std::optional<float> _playerRowRestY;
    const int _scrollTrigger = Platform::AnimationController::ParameterId("scroll");
};

}  // namespace ZeltoGameKitUI::Leaderboards

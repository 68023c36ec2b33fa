/*
 * Paints the equipped shop looks onto allies and the castle by finding meshes by name and setting
 * their colours. After OnStart two signals drive it: an ally coming into play is dressed alone,
 * and the Menu state dresses the castle's flag. Refresh repeats both for everything present. The
 * worn item is asked of ShopStore at each dressing, so no choice is cached here.
 */
#include "game/presentation/Looks.h"

#include "game/match/GameManager.h"
#include "game/match/Services.h"
#include "game/presentation/ShopStore.h"
#include "game/soldiers/Ally.h"
#include "platform/core/Scenes.h"
#include "platform/data/Fields.h"
#include "platform/render/MeshRenderer.h"

using Platform::Ref;

namespace {

// Given to the clone and used to find it again; if the two differed, each dressing would add
// another pennant.
constexpr std::string_view BannerName = "LookBanner";

// A path that leads nowhere, or to a part without a mesh renderer, is skipped, so a model may lack
// some of the parts.
void Paint(const Platform::Transform& root, std::string_view path, glm::vec4 color) {
    auto part = root.Find(path);
    if (!part) return;
    if (auto mesh = part->Object().Get<Platform::MeshRenderer>()) mesh->SetColor(color);
}

}  // namespace

void Looks::Reflect(Platform::Fields& fields) {
    fields.Add("_catalogue", _catalogue);
    fields.Add("_bannerTemplate", _bannerTemplate);
}

void Looks::OnStart() {
    if (!_catalogue) return;
    // Comes before both subscriptions, so that no dressing they trigger reads the store ahead of
    // it.
    ShopStore::Recover(*_catalogue);
    auto manager = Services::Require(&Services::GameManager, "GameManager");
    if (!manager) return;
    // The castle stands in the level's scene, which is in by the time the menu shows.
    _gameStateObserver = manager->GameStateSubject().Subscribe([self = Self<Looks>()](GameState state) {
        if (self && state == GameState::Menu) self->DressCastle();
    });
    _allyListener = manager->OnAllyInPlay.AddListener([self = Self<Looks>()](const Ref<Ally>& ally) {
        if (self && ally) self->DressAlly(*ally);
    });
}

void Looks::OnDestroy() {
    if (_gameStateObserver) _gameStateObserver->Dispose();
    _gameStateObserver.reset();
    // The manager may be gone first at teardown; then there is no listener left to remove.
    if (auto manager = Services::Find(&Services::GameManager))
        manager->OnAllyInPlay.RemoveListener(_allyListener);
}

void Looks::Refresh() {
    if (auto manager = Services::Find(&Services::GameManager)) {
        for (auto& ally : manager->Allies()) {
            if (ally) DressAlly(*ally);
        }
    }
    DressCastle();
}

void Looks::DressAlly(Ally& ally) {
    if (!_catalogue) return;
    auto model = ally.Transform().Find("Model");
    if (!model) return;
    const ShopItem& color = ShopStore::Equipped(*_catalogue, LookSlot::SoldierColor);
    Paint(*model, "Body", color.Color);
    Paint(*model, "ArmLeft/Mesh", color.Trim);
    Paint(*model, "ArmRight/Mesh", color.Trim);
    Paint(*model, "ArmLeft/Shield", color.Accent);
    const ShopItem& helmet = ShopStore::Equipped(*_catalogue, LookSlot::Helmet);
    Paint(*model, "Helmet", helmet.Color);
    Paint(*model, "Crest", helmet.Accent);
    DressBanner(*model, ShopStore::Equipped(*_catalogue, LookSlot::Banner));
}

// The pennant is a clone of its own below the model, kept while a banner is worn and recoloured.
void Looks::DressBanner(Platform::Transform& model, const ShopItem& banner) {
    auto worn = model.Find(BannerName);
    if (!banner.Visible) {
        // An item that is not Visible stands for no pennant, so one left from an earlier look is
        // removed and none is cloned.
        if (worn) Platform::Scenes::Destroy(worn->Object());
        return;
    }
    if (!worn) {
        // glm::quat takes w first, so 1, 0, 0, 0 is no rotation.
        auto clone = Platform::Scenes::Clone(_bannerTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0));
        if (!clone) return;
        clone->SetName(std::string(BannerName));
        clone->Transform().SetParent(model.Object().TransformRef(), false);
        worn = clone->TransformRef();
    }
    Paint(*worn, "Cloth", banner.Color);
    Paint(*worn, "Tip", banner.Accent);
}

void Looks::DressCastle() {
    if (!_catalogue) return;
    const ShopItem& flag = ShopStore::Equipped(*_catalogue, LookSlot::Flag);
    // Both names must match, so a "Flag" under another parent keeps its colour. Before the castle
    // is loaded nothing matches and the call has no effect.
    for (auto& wall : Platform::Scenes::FindAll<Platform::MeshRenderer>()) {
        auto parent = wall->Transform().Parent();
        if (wall->Object().Name() == "Flag" && parent && parent->Object().Name() == "CastleWall")
            wall->SetColor(flag.Color);
    }
}

#pragma once

#include <memory>

#include "game/match/GameState.h"
#include "game/presentation/ShopCatalogue.h"
#include "kit/core/Observer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

class Ally;

// Dresses the player's side in the looks of the shop that are equipped: every ally as it comes into
// play (tunic, sleeves, shield, helmet, crest and an optional pennant on its back) and the flag over
// the castle's keep once the level's scene is in. Only meshes' colours and a pennant change: nothing
// of the match.
// Fields: "_catalogue" (the shop's list), "_bannerTemplate" (the pennant, whose mesh "Cloth" takes the
// banner's colour).
class Looks : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;
    void OnStart() override;
    void OnDestroy() override;

    // Dresses everything again, after the player equipped another look.
    void Refresh();
    const std::shared_ptr<ShopCatalogue>& Catalogue() const { return _catalogue; }

private:
    void DressAlly(Ally& ally);
    void DressBanner(Platform::Transform& model, const ShopItem& banner);
    void DressCastle();

    std::shared_ptr<ShopCatalogue> _catalogue;
    Platform::TemplateRef _bannerTemplate;
    int _allyListener = 0;
    std::shared_ptr<ZeltoGameKit::Core::Observer<GameState>> _gameStateObserver;
};

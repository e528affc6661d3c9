// The GUI manager's store: the list of characters or power-ups, the item on
// offer with its price, buying it, and the live preview of it.

#include <vector>

#include "game/DataManager.h"
#include "game/GameManager.h"
#include "gui/GUIManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/presentation/animation/Animation.h"
#include "platform/presentation/animation/Animator.h"
#include "platform/presentation/ui/Text.h"
#include "player/PlayerAnimation.h"
#include "player/PlayerController.h"

namespace Corvane::Game {

namespace {

// Divisor for the wrap in RotateStoreItem, so a power-up index stays within 0 to 3 before it is
// cast to PowerUpTypes.
constexpr int kStorePowerUps = 4;  // the power-up types 0 .. 3

void SetActive(const zd::Ref<zd::Node>& node, bool active) {
    if (zd::Node* n = node.get()) n->SetActive(active);
}

}  // namespace

// A cost of -1 stands for nothing left to buy; any other value, 0 included, is printed as a price.
// With cost 500 and a balance of 1200 the result is "Cost: 500", a line break, then "  (1200 Coins
// Available)".
std::string GUIManager::StoreCoinsLine(int cost, int totalCoins) {
    const std::string price = cost == -1 ? "Purchased\n" : "Cost: " + std::to_string(cost) + "\n";
    return price + "  (" + std::to_string(totalCoins) + " Coins Available)";
}

// Reads cost and texts afresh from the data manager on every call, so it must run after each
// change of item, list or balance. Without a data manager the screen stays as it was.
void GUIManager::RefreshStoreGUI() {
    const DataManager* dm = dataManager.get();
    if (!dm) return;
    int cost = -1;
    if (storeSelectingPowerUp) {
        const auto type = static_cast<PowerUpTypes>(storeItemIndex);
        cost = dm->GetPowerUpCost(type);
        if (useUITexts) {
            SetText(storeTitleText, dm->GetPowerUpTitle(type));
            SetText(storeDescriptionText, dm->GetPowerUpDescription(type));
            SetText(storePowerUpSelectionButtonText, "Characters");
        }
    } else {
        cost = dm->GetCharacterCost(storeItemIndex);
        if (useUITexts) {
            SetText(storeTitleText, dm->GetCharacterTitle(storeItemIndex));
            SetText(storeDescriptionText, dm->GetCharacterDescription(storeItemIndex));
            SetText(storePowerUpSelectionButtonText, "Power Ups");
        }
    }
    // -1: owned (a character) or at the top level (a power-up).
    SetActive(storeBuyButton, cost != -1);
    if (useUITexts) SetText(storeCoinsText, StoreCoinsLine(cost, dm->totalCoins));
}

// The old preview goes first, so a missing data manager or template leaves the store with no
// preview instead of the previous item's.
void GUIManager::RefreshStoreItem() {
    RemoveStoreItemPreview();
    const DataManager* dm = dataManager.get();
    if (!dm) return;
    zd::Node* reference = nullptr;
    zd::Node* preview = nullptr;
    if (storeSelectingPowerUp) {
        reference = storePowerUpPreviewTransform.get();
        if (const zd::Template* t = dm->GetPowerUpTemplate(static_cast<PowerUpTypes>(storeItemIndex))) {
            preview = engine().Instantiate(*t);
            if (useUITexts) {
                // Parented without keeping the world pose: the local scale, position and rotation
                // copied further down then mean the same as on the reference node, which shares
                // this parent.
                if (reference) preview->SetParent(reference->parent(), false);
                if (auto* a = preview->GetComponent<zd::Animation>()) a->Play();
            }
        }
    } else {
        reference = storeCharacterPreviewTransform.get();
        if (const zd::Template* t = dm->GetCharacterTemplate(storeItemIndex)) {
            // A character's controller takes the controller slot when it
            // comes alive; the slot stays with the character that runs.
            const zd::Ref<Player::PlayerController> running = Player::PlayerController::instance;
            preview = engine().Instantiate(*t);
            // The search includes inactive children, and the call comes before the slot is handed
            // back to the running character.
            if (auto* c = preview->GetComponentInChildren<Player::PlayerController>(true))
                c->ActivatePowerUp(PowerUpTypes::CoinMagnet, false);
            Player::PlayerController::instance = running;
            if (useUITexts && reference) preview->SetParent(reference->parent(), false);
        }
    }
    if (!preview) return;
    storeItemPreview = preview;
    if (reference) {
        preview->SetLocalScale(reference->localScale());
        preview->SetLocalPosition(reference->localPosition());
        preview->SetLocalRotation(reference->localRotation());
    }
    // A negative result for an unknown layer name is raised to 0, the layer also used when UI
    // texts are off.
    const int layer = useUITexts ? std::max(0, zd::LayerMask::NameToLayer(engine(), "UI")) : 0;
    // Set here because ChangeLayers touches only the descendants of the node it is given.
    preview->layer = layer;
    ChangeLayers(*preview, layer);

    // A still picture: nothing of the item runs, but its own animation.
    std::vector<zd::Behaviour*> behaviours;
    preview->GetComponentsInChildren(behaviours, true);
    const zd::Animation* own = preview->GetComponent<zd::Animation>();
    // This must precede the player animation step below, which switches the character's animator
    // or clip player back on; in the reverse order the character would be frozen too.
    for (zd::Behaviour* b : behaviours)
        if (b != own) b->SetEnabled(false);
    if (auto* body = preview->GetComponent<zd::Rigidbody>()) body->isKinematic = true;
    if (auto* anim = preview->GetComponentInChildren<Player::PlayerAnimation>(true)) {
        if (anim->useMecanim) {
            if (auto* animator = anim->GetComponent<zd::Animator>()) {
                animator->SetEnabled(true);
                animator->SetFloat("Speed", 0.0f);
            }
        } else {
            if (auto* clips = anim->GetComponent<zd::Animation>()) clips->SetEnabled(true);
            anim->Idle();
        }
    }
}

// Recurses through the whole subtree, leaving the layer of obj itself unchanged.
void GUIManager::ChangeLayers(zd::Node& obj, int layer) {
    for (zd::Node* child : obj.children()) {
        child->layer = layer;
        ChangeLayers(*child, layer);
    }
}

void GUIManager::TogglePowerUpVisiblity() {
    storeSelectingPowerUp = !storeSelectingPowerUp;
    // The two lists can differ in length, so an index from one may not exist in the other; 0
    // starts the new list at its first item.
    storeItemIndex = 0;
    RefreshStoreGUI();
    RefreshStoreItem();
}

void GUIManager::RotateStoreItem(bool next) {
    const int step = next ? 1 : -1;
    if (storeSelectingPowerUp) {
        storeItemIndex = (storeItemIndex + step) % kStorePowerUps;
        // The remainder keeps the sign in C++: stepping back from 0 gives -1 % 4 = -1, which
        // becomes 3. Stepping on from 3 gives 4 % 4 = 0.
        if (storeItemIndex < 0) storeItemIndex = kStorePowerUps - 1;
    } else {
        const DataManager* dm = dataManager.get();
        const int count = dm ? dm->GetCharacterCount() : 0;
        // An empty list would make the remainder below divide by zero.
        if (count <= 0) return;
        storeItemIndex = (storeItemIndex + step) % count;
        if (storeItemIndex < 0) storeItemIndex = count - 1;
        if (GameManager* gm = gameManager.get()) gm->SelectCharacter(storeItemIndex);
    }
    RefreshStoreGUI();
    RefreshStoreItem();
}

// No price is checked here; the game manager gets the request, and the refresh then shows whatever
// cost and balance result. The preview is kept, since the item on offer is the same.
void GUIManager::PurchaseStoreItem() {
    if (GameManager* gm = gameManager.get()) {
        if (storeSelectingPowerUp) {
            gm->UpgradePowerUp(static_cast<PowerUpTypes>(storeItemIndex));
        } else {
            gm->PurchaseCharacter(storeItemIndex);
            gm->SelectCharacter(storeItemIndex);
        }
    }
    RefreshStoreGUI();
}

void GUIManager::RemoveStoreItemPreview() {
    if (zd::Node* preview = storeItemPreview.get()) engine().Destroy(preview);
    // Clearing the reference makes a repeated call harmless.
    storeItemPreview = nullptr;
}

}  // namespace Corvane::Game

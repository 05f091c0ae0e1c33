// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "promo/MoreAppsScrollController.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneBuilder.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik::MoreAppsPage {

// Builds the cards of the catalogue list and scrolls through them. Both AddItem overloads copy a
// model under scroolContent, give its ItemView an action and bind the button to NajaliKnopku, then
// hand the copy to Place, which counts it and lays the column out again. The action comes from
// getBtnAction, which gives one only for an id in plain package form. ItemLoader merely carries
// ready-made models.
ZENTIK_REGISTER(ItemView) {
    t.field("icon", &ItemView::icon)
        .field("appName", &ItemView::appName)
        .field("appNameRich", &ItemView::appNameRich)
        .field("appDescription", &ItemView::appDescription)
        .field("btn", &ItemView::btn)
        .field("AppId", &ItemView::AppId)
        .method("NajaliKnopku", &ItemView::NajaliKnopku);
}

ZENTIK_REGISTER(ItemLoader) { t.field("AndroidApps", &ItemLoader::AndroidApps).field("IosApps", &ItemLoader::IosApps); }

ZENTIK_REGISTER(MoreAppsScrollController) {
    t.field("_itemPrefab", &MoreAppsScrollController::_itemPrefab)
        .field("scroolContent", &MoreAppsScrollController::scroolContent)
        .field("scrollView", &MoreAppsScrollController::scrollView)
        .method("ClearList", &MoreAppsScrollController::ClearList)
        .method("ListatDalshe", &MoreAppsScrollController::ListatDalshe);
}

void ItemView::NajaliKnopku() {
    // The action is empty for an item without a usable id; calling an empty std::function would
    // throw, so the press then does nothing.
    if (btnAction) btnAction();
}

namespace {
// A package id as the store names packages: dotted names of letters, digits and underscores.
// Anything else could add to the store address, so such an item gets no store action.
bool PlainPackageId(const std::string& id) {
    // "com.example.game" passes; an empty id, ".game", "game." and "com..game" do not.
    if (id.empty() || id.size() > 200 || id.front() == '.' || id.back() == '.') return false;
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.')) return false;
    return id.find("..") == std::string::npos;
}
}  // namespace

std::function<void()> MoreAppsScrollController::getBtnAction(const std::string& id) {
    if (!PlainPackageId(id)) {
        LogError("MoreAppsPage: not a package id, no store link: " + id);
        return {};
    }
    // The id is captured by value, since the press comes long after the caller's string may be
    // gone.
    return [id] {
        SystemServices& system = zentik::world().system();
        system.OpenURL(system.StoreLink(id, system.packageId()));
    };
}

GameObject* MoreAppsScrollController::Place(GameObject* item) {
    if (!item) return nullptr;
    item->SetActive(true);
    item->transform.localScale = {1, 1, 1};
    // Counted before the layout is arranged and only for a real copy, so ItemCount does not
    // include failed ones.
    ++_itemCount;
    if (GameObject* content = scroolContent.get())
        if (auto* layout = content->GetComponent<VerticalLayout>()) layout->Arrange();
    return item;
}

void MoreAppsScrollController::AddItem(const ItemContainer& itemData) {
    const GameObject* model = _itemPrefab.get();
    if (!model) return;
    // Named by the count before Place raises it: item0, item1 and so on.
    GameObject* item = Instantiate(*model, scroolContent.get(), std::nullopt, "item" + std::to_string(_itemCount));
    if (!item) return;
    if (auto* view = item->GetComponent<ItemView>()) {
        view->btnAction = itemData.btnAction;
        if (Button* b = view->btn.get()) b->onClick.push_back(Binding{item->ref(), "NajaliKnopku", {}});
        if (Text* t = view->appName.get()) t->SetText(itemData.appName);
        if (Text* t = view->appNameRich.get()) t->SetText(itemData.appName);
        if (Text* t = view->appDescription.get()) t->SetText(itemData.appDescription);
        // An empty sprite leaves the model's own picture in place.
        if (Image* i = view->icon.get(); i && !itemData.sprite.empty()) i->SetSprite(itemData.sprite.path);
    }
    Place(item);
}

void MoreAppsScrollController::AddItem(const GameObject& readyMade) {
    GameObject* item = Instantiate(readyMade, scroolContent.get(), std::nullopt, "item" + std::to_string(_itemCount));
    if (!item) return;
    if (auto* view = item->GetComponent<ItemView>()) {
        // Texts and icon are already in the model; only the action has to be made, from the AppId
        // set in the scene.
        view->btnAction = getBtnAction(view->AppId);
        if (Button* b = view->btn.get()) b->onClick.push_back(Binding{item->ref(), "NajaliKnopku", {}});
    }
    Place(item);
}

void MoreAppsScrollController::ClearList() {
    // Names start again at item0 after this.
    _itemCount = 0;
    if (GameObject* content = scroolContent.get())
        for (auto& child : content->children()) world().Destroy(*child);
}

void MoreAppsScrollController::ListatDalshe() {
    ScrollRect* view = scrollView.get();
    if (!view) return;
    const Vec2 at = view->offset(), end = view->maxOffset();
    UiFrame f;
    const float page = ComputeUiFrame(view->gameObject(), f) ? (f.max.y - f.min.y) : 0;
    // With a page of 600 and an end at 1200, presses go 0, 600, 1200 and back to 0. The half unit
    // of tolerance lets 1199.6 count as the end. If the frame cannot be computed, the page is 0
    // and the offset stays put unless it is at the end.
    view->SetOffset(at.y >= end.y - 0.5f ? Vec2(at.x, 0) : Vec2(at.x, at.y + page));
}

}  // namespace zentik::MoreAppsPage

// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list of the catalogue page: cards (icon, title, description, store button) in a scroll
// view. Items come from the downloaded descriptor (ItemContainer) or are ready-made objects in
// the scene (ItemLoader), so that a first visit without a network still shows the maker's apps.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Registry.hpp"
#include "platform/render/Button.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/ScrollRect.hpp"
#include "platform/render/Text.hpp"

namespace zentik::MoreAppsPage {

// The data of one item to add.
struct ItemContainer {
    SpritePath sprite;  // empty: the card keeps its placeholder icon
    std::string appName;
    std::string appDescription;
    std::function<void()> btnAction;
};

// One card of the list. Titles and descriptions are plain texts: what the descriptor says is
// shown as it stands, never read as markup.
class ItemView : public Component {
    ZENTIK_COMPONENT(ItemView, Component)
public:
    Ref<Image> icon;
    Ref<Text> appName;  // optional
    Ref<Text> appNameRich;
    Ref<Text> appDescription;
    Ref<Button> btn;
    std::string AppId;  // the package of a ready-made item
    std::function<void()> btnAction;

    // "Pressed the button": the store button's binding runs the item's action.
    void NajaliKnopku();
};

// The ready-made items: models in the scene (inactive), copied into the list at the start.
class ItemLoader : public Component {
    ZENTIK_COMPONENT(ItemLoader, Component)
public:
    std::vector<Ref<GameObject>> AndroidApps;
    std::vector<Ref<GameObject>> IosApps;  // another platform's; not read
};

class MoreAppsScrollController : public Component {
    ZENTIK_COMPONENT(MoreAppsScrollController, Component)
public:
    Ref<GameObject> _itemPrefab;    // the model of a card (inactive in the scene)
    Ref<GameObject> scroolContent;  // the scroll view's content, which holds the cards
    Ref<ScrollRect> scrollView;     // optional: paged on by ListatDalshe

    void AddItem(const ItemContainer& itemData);
    void AddItem(const GameObject& readyMade);
    void ClearList();
    int ItemCount() const { return _itemCount; }
    // "Page on": the list moves on by one window, back to the top after its end (a parent with
    // a mouse finds more below without dragging).
    void ListatDalshe();
    // The store page of a package, with this app as the referrer.
    static std::function<void()> getBtnAction(const std::string& id);

private:
    GameObject* Place(GameObject* item);
    int _itemCount = 0;
};

}  // namespace zentik::MoreAppsPage

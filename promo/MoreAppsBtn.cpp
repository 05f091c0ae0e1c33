// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "promo/MoreAppsBtn.hpp"

#include "frame/Fading.hpp"
#include "parent/ParentControl.hpp"
#include "parent/ParentControlOld.hpp"
#include "platform/core/EventBus.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/files/Files.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/services/Camera.hpp"
#include "platform/services/Languages.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Preferences.hpp"
#include "platform/services/SystemServices.hpp"
#include "promo/MoreAppsHandler.hpp"
#include "promo/Utils.hpp"

namespace zentik {

// Moves two promotional buttons in and out of the start screen and leads a press on either one
// through a gate. MoreAppsBtn reads its resting place in Start, derives the hidden one from
// PromoHideOffset, and takes its picture from the cached catalogue without downloading anything.
// Pavoshi does the same sliding but also owns a promo window: a press on its download button
// subscribes to the gate's events, and only the "passed" event opens the store page and closes the
// window. Both components listen to language changes while enabled, and redo their picture or
// their visibility in UpdateLocalization. Slides of one button share one target object, so a new
// slide has to cancel the one before it.
ZENTIK_REGISTER(MoreAppsBtn) {
    t.field("sr", &MoreAppsBtn::sr)
        .field("aus", &MoreAppsBtn::aus)
        .method("UpdateLocalization", &MoreAppsBtn::UpdateLocalization)
        .method("SkritKnopku", &MoreAppsBtn::SkritKnopku)
        .method("NajaliNashiIgri", &MoreAppsBtn::NajaliNashiIgri)
        .method("ProshliControl", &MoreAppsBtn::ProshliControl);
}

ZENTIK_REGISTER(Pavoshi) {
    t.field("fonOkoshka", &Pavoshi::fonOkoshka)
        .field("pControl", &Pavoshi::pControl)
        .field("m_ikonkiSprites", &Pavoshi::m_ikonkiSprites)
        .field("m_promoIkonkaSR", &Pavoshi::m_promoIkonkaSR)
        .field("m_oknaPromo", &Pavoshi::m_oknaPromo)
        .method("NajaliStart", &Pavoshi::NajaliStart)
        .method("SkritKnopku", &Pavoshi::SkritKnopku)
        .method("PokazatKnopku", &Pavoshi::PokazatKnopku)
        .method("PokazatOkno", &Pavoshi::PokazatOkno)
        .method("SkritOkno", &Pavoshi::SkritOkno)
        .method("SetNoactiveOkno", &Pavoshi::SetNoactiveOkno)
        .method("NajaliSkachatIgru", &Pavoshi::NajaliSkachatIgru)
        .method("AnimirovatKnopku", &Pavoshi::AnimirovatKnopku)
        .method("UpdateLocalization", &Pavoshi::UpdateLocalization);
}

namespace {
constexpr float kHide = 2;  // world units to the right and up
// Whether the letters game's promo belongs to the language the game speaks now.
bool PromotesLettersGame(World& w) {
    // A language that LanguageNamed does not find gives null and counts as not promoting the game,
    // so the button stays hidden.
    const Language* l = LanguageNamed(w.localization().language());
    return l && l->promotesLettersGame;
}
}  // namespace

Vec3 PromoHideOffset(const GameObject& object) {
    // The walk begins at the object itself and stops at the nearest ancestor that holds a Canvas;
    // without one, local units are taken as world units.
    for (const GameObject* o = &object; o; o = o->parent())
        if (const auto* canvas = o->GetComponent<Canvas>()) {
            const Camera* cam = object.world().mainCamera();
            const float ortho = cam ? cam->orthographicSize : 5.0f;
            // An orthographic size is half the visible height, hence the factor 2. With a
            // reference height of 1000 and a size of 5, a world unit is 1000 / 10 = 100 pixels, so
            // the offset is 200 pixels each way.
            const float perUnit = canvas->referenceResolution.y / (2 * ortho);  // canvas pixels a world unit
            return {kHide * perUnit, kHide * perUnit, 0};
        }
    return {kHide, kHide, 0};
}

// --- the our-games button ---

void MoreAppsBtn::Start() {
    GameObject& me = gameObject();
    // The scene's position has to be read before the button is moved away below; it is the only
    // record of where the button belongs.
    startPos = Vec2(me.transform.localPosition);
    hidenPos = startPos + Vec2(PromoHideOffset(me));
    me.transform.localPosition = {hidenPos.x, hidenPos.y, me.transform.localPosition.z};
    Preferences& prefs = world().preferences();
    // The preference is 0 until the first Start writes 1, so from the second Start on the slide is
    // queued: a 1 s wait, then 0.8 s of movement.
    if (prefs.GetInt("bilzapusk") != 0) {
        Tween::MoveLocal(me, {startPos.x, startPos.y, me.transform.localPosition.z}, 0.8f)
            .Delay(1)
            .SetEase(Ease::OutBack);
    } else {
        prefs.SetInt("bilzapusk", 1);  // the very first showing: the button stays away
    }
    if (!sr) sr = me.GetComponent<Image>() ? me.GetComponent<Image>()->refAs<Image>() : Ref<Image>();
    if (!aus)
        aus =
            me.GetComponent<AudioSource>() ? me.GetComponent<AudioSource>()->refAs<AudioSource>() : Ref<AudioSource>();
    // Remembered before UpdateLocalization can put a catalogue icon over it. If the image already
    // carries a "moreapps:" path, that path is not used as the fallback and kIconStandIn takes its
    // place.
    if (const Image* image = sr.get()) sceneSprite_ = image->sprite.path;
    UpdateLocalization();
}

// The listener captures a bare `this` and is keyed by it, so it must be gone before the component
// is; OnDisable and OnDestroy both remove it.
void MoreAppsBtn::OnEnable() {
    world().localization().AddListener(this, [this](const std::string&) { UpdateLocalization(); });
}
void MoreAppsBtn::OnDisable() { world().localization().RemoveListener(this); }
void MoreAppsBtn::OnDestroy() { world().localization().RemoveListener(this); }

void MoreAppsBtn::UpdateLocalization() {
    // Only an icon that belongs to the cached catalogue: one left by an older catalogue, or by a
    // refresh cut short, would show another app's picture.
    const std::string path = MoreAppsPage::Utils::GetImagePath(0);
    if (path.empty() || !files::Exists(path)) return;
    const std::optional<MoreAppsPage::MoreAppsDescriptor> desc = MoreAppsPage::MoreAppsHandler::readCache(false);
    // The file's existence is not enough: the icon must also be recorded for entry 0 of this very
    // descriptor. On any early return the button keeps the picture it has.
    if (!desc || !MoreAppsPage::Utils::IconCached(0, *desc)) return;
    // Until it is decoded (and for good if it does not decode), the button looks as before.
    const SpritePath sprite = MoreAppsPage::Utils::GetSprite(
        0, sceneSprite_.empty() || sceneSprite_.starts_with("moreapps:") ? MoreAppsPage::Utils::kIconStandIn
                                                                         : sceneSprite_);
    if (Image* image = sr.get(); image && !sprite.empty()) image->SetSprite(sprite.path);
}

void MoreAppsBtn::SkritKnopku() {
    GameObject& me = gameObject();
    Tween::Cancel(me);  // a slide-in still waiting for its delay would bring it back over the level's buttons
    Tween::MoveLocal(me, {hidenPos.x, hidenPos.y, me.transform.localPosition.z}, 0.8f).SetEase(Ease::InBack);
}

// The press itself opens no page. It hands this object to the gate, and the scene change waits in
// ProshliControl; without a ParentControl instance the press ends after the sound and the squeeze.
void MoreAppsBtn::NajaliNashiIgri() {
    if (AudioSource* a = aus.get()) a->Play();
    Tween::Scale(gameObject(), {0.5f, 0.5f, 0}, 0.2f).PingPong(1);
    if (ParentControl* gate = ParentControl::instance.get()) gate->PokazatParentControl(&gameObject());
}

void MoreAppsBtn::ProshliControl() { Fading::Instance().OpenScene("ourgames"); }

// --- the sibling app's promotion ---

std::string Pavoshi::StoreLinkPavoshi() {
    // The method is static and has no component's world to ask, hence the global zentik::world().
    const SystemServices& system = zentik::world().system();
    return system.StoreLink(system.settings().siblingPackageId, "zentik");
}

void Pavoshi::Awake() {
    GameObject& me = gameObject();
    // startPos is saved before the move, and finPos is derived from it; every later slide goes to
    // one of these two absolute places, so interrupted slides add up no error.
    startPos = me.transform.localPosition;
    finPos = startPos + PromoHideOffset(me);
    me.transform.localPosition = finPos;
}

void Pavoshi::Start() {
    // Okno() chooses the window by this index, so it is set before the first call below.
    m_PromoIndex = 0;
    if (Image* icon = m_promoIkonkaSR.get(); icon && !m_ikonkiSprites.empty()) icon->SetSprite(m_ikonkiSprites[0].path);
    // The window's resting place, noted while it is still there: PokazatOkno moves it to the
    // origin and SkritOkno slides it back here.
    if (GameObject* okno = Okno()) okoshkoStartPos = okno->transform.localPosition;
    // Nothing reads it; kept so that the stored preferences stay what they have always been.
    world().preferences().SetInt("PromoIndex", (m_PromoIndex + 1) % 2);
    // Started under a name so that NajaliStart can stop it while it is still waiting.
    if (PromotesLettersGame(world())) StartRoutine("PokazatPozje", PokazatPozje());
}

Routine Pavoshi::PokazatPozje() {
    // This wait adds to the slide's own delay: the button starts to move about 0.5 + 0.5 = 1 s
    // after Start and arrives 0.7 s later.
    co_await Wait{0.5f};
    PokazatKnopku();
}

void Pavoshi::OnEnable() {
    world().localization().AddListener(this, [this](const std::string&) { UpdateLocalization(); });
}
void Pavoshi::OnDisable() { world().localization().RemoveListener(this); }
void Pavoshi::OnDestroy() {
    world().localization().RemoveListener(this);
    // Drops the gate subscriptions too, whose callbacks also hold `this`. OnDisable leaves those
    // in place and removes only the language listener.
    world().events().RemoveOwner(this);
}

// Null for an index outside the list as well as for an empty reference, so callers test the result
// once. The negative check comes before the cast to size_t, which would turn -1 into a huge index.
GameObject* Pavoshi::Okno() const {
    if (m_PromoIndex < 0 || m_PromoIndex >= static_cast<int>(m_oknaPromo.size())) return nullptr;
    return m_oknaPromo[static_cast<size_t>(m_PromoIndex)].get();
}

void Pavoshi::NajaliStart() {
    // Must come before the slide out: a routine left waiting would call PokazatKnopku, cancel that
    // slide and bring the button back.
    StopRoutine("PokazatPozje");  // the start screen ends before the button came in
    SkritKnopku();
}

// Each slide replaces the one before: the last word (a start, a language change) holds.
void Pavoshi::SkritKnopku() {
    Tween::Cancel(gameObject());
    Tween::MoveLocal(gameObject(), finPos, 0.7f).Delay(0.5f).SetEase(Ease::InBack);
}

void Pavoshi::PokazatKnopku() {
    Tween::Cancel(gameObject());
    Tween::MoveLocal(gameObject(), startPos, 0.7f).Delay(0.5f).SetEase(Ease::InOutBack);
}

void Pavoshi::UpdateLocalization() {
    if (PromotesLettersGame(world()))
        PokazatKnopku();
    else
        SkritKnopku();
}

void Pavoshi::PokazatOkno() {
    GameObject* okno = Okno();
    if (!okno) return;
    if (GameObject* fon = fonOkoshka.get()) fon->SetActive(true);
    okno->SetActive(true);
    Tween::MoveLocal(*okno, {0, 0, 0}, 0.7f).SetEase(Ease::OutBack);
}

void Pavoshi::SkritOkno() {
    // Once the window is closing, a gate passed later must not open the store. This also ends the
    // subscription after a successful pass, since OtkritStranicuPavoshi ends by calling this
    // method.
    world().events().Remove(ParentControlOld::kPassed, this, "OtkritStranicuPavoshi");
    GameObject* okno = Okno();
    if (!okno) return;
    // The slide ends 0.7 s later, when the component may no longer exist, so the callback holds a
    // Ref and tests it instead of keeping `this`.
    Ref<Pavoshi> self = refAs<Pavoshi>();
    Tween::MoveLocal(*okno, okoshkoStartPos, 0.7f).SetEase(Ease::InBack).OnComplete([self] {
        if (Pavoshi* p = self.get()) p->SetNoactiveOkno();
    });
}

void Pavoshi::SetNoactiveOkno() {
    if (GameObject* okno = Okno()) okno->SetActive(false);
    if (GameObject* fon = fonOkoshka.get()) fon->SetActive(false);  // the window is gone: so is its dimming
}

void Pavoshi::NajaliSkachatIgru() {
    if (GameObject* okno = Okno()) AnimirovatKnopku(okno->FindChild("skachatButton"));
    // The gate is only shown here; its answer comes as an event. kPassed leads to
    // OtkritStranicuPavoshi, kClosed to RemoveListener, which drops both subscriptions so that a
    // gate left unpassed has no later effect.
    if (GameObject* gate = pControl.get()) gate->SetActive(true);
    EventBus& events = world().events();
    events.Remove(ParentControlOld::kPassed, this, "OtkritStranicuPavoshi");  // a second press adds no second
    events.Remove(ParentControlOld::kClosed, this, "RemoveListener");
    events.Add(ParentControlOld::kPassed, this, "OtkritStranicuPavoshi",
               [this](const EventRecord& e) { OtkritStranicuPavoshi(e); });
    events.Add(ParentControlOld::kClosed, this, "RemoveListener", [this](const EventRecord& e) { RemoveListener(e); });
}

void Pavoshi::OtkritStranicuPavoshi(const EventRecord&) {
    world().system().OpenURL(StoreLinkPavoshi());
    // The dimming goes at once, while the window itself still has its slide out to finish before
    // SetNoactiveOkno switches it off.
    if (GameObject* fon = fonOkoshka.get()) fon->SetActive(false);
    PokazatKnopku();
    SkritOkno();
}

void Pavoshi::RemoveListener(const EventRecord&) {
    world().events().Remove(ParentControlOld::kPassed, this, "OtkritStranicuPavoshi");
    world().events().Remove(ParentControlOld::kClosed, this, "RemoveListener");
}

void Pavoshi::AnimirovatKnopku(GameObject* knopkaObj) {
    if (!knopkaObj) return;
    // Relative to the button's present scale, so a button laid out at 1.5 squeezes to 1.2 rather
    // than to a fixed size.
    Tween::Scale(*knopkaObj, knopkaObj->transform.localScale * 0.8f, 0.2f).PingPong(1);
}

}  // namespace zentik

// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/GameManager.hpp"

#include <cmath>
#include <string>

#include "frame/Fading.hpp"
#include "frame/FonovayaMusika.hpp"
#include "frame/LevelManager.hpp"
#include "frame/Okoshko.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/render/Button.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/scene/SceneBuilder.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/Languages.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Preferences.hpp"
#include "platform/services/Resources.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik {

// shirina, isMoving, igraNachalas, starayaCifra, hideButtons and knopkiSkrity are not registered:
// the code below works them out at run time.
ZENTIK_REGISTER(GameManager) {
    t.field("tekushayaCifra", &GameManager::tekushayaCifra)
        .field("levels", &GameManager::levels)
        .field("backButton", &GameManager::backButton)
        .field("nextButton", &GameManager::nextButton)
        .field("homeButton", &GameManager::homeButton)
        .field("proverkaButton", &GameManager::proverkaButton)
        .field("raskraskiButton", &GameManager::raskraskiButton)
        .field("refreshButton", &GameManager::refreshButton)
        .field("zentikText", &GameManager::zentikText)
        .field("content", &GameManager::content)
        .field("cam", &GameManager::cam)
        .field("easy", &GameManager::easy)
        .field("time", &GameManager::time)
        .field("solnce", &GameManager::solnce)
        .field("knopkaPusk", &GameManager::knopkaPusk)
        .field("buttonsFadeTime", &GameManager::buttonsFadeTime)
        .field("yazykAus", &GameManager::yazykAus)
        .field("yazykPhrase", &GameManager::yazykPhrase)
        .method("StartGame", &GameManager::StartGame)
        .method("VidimostKnopok", &GameManager::VidimostKnopok)
        .method("SkritKnopki", &GameManager::SkritKnopki)
        .method("PokazatKnopki", &GameManager::PokazatKnopki)
        .method("NextButtonClick", &GameManager::NextButtonClick)
        .method("BackButtonClick", &GameManager::BackButtonClick)
        .method("NextMoveLevel", &GameManager::NextMoveLevel)
        .method("BackMoveLevel", &GameManager::BackMoveLevel)
        .method("RefreshButtonClick", &GameManager::RefreshButtonClick)
        .method("HomeButtonClick", &GameManager::HomeButtonClick)
        .method("StartMain", &GameManager::StartMain)
        .method("ProverkaButtonClick", &GameManager::ProverkaButtonClick)
        .method("NajaliStart", &GameManager::NajaliStart)
        .method("ChangeLanguage", &GameManager::ChangeLanguage)
        .method("ChangeHideButtons", &GameManager::ChangeHideButtons)
        .method("RaskraskaButtonClick", &GameManager::RaskraskaButtonClick);
}

namespace {
// Covers every Button on the object, and accepts null because HideableButtons can return null
// entries.
void SetPressHandling(GameObject* o, bool on) {
    if (!o) return;
    for (auto* b : o->GetComponents<Button>()) b->interactable = on;
}
// The sun's idle animation stops with the start screen.
void DisableAnimators(GameObject& o) {
    for (auto* a : o.GetComponents<Animator>()) a->SetEnabled(false);
}
void SetActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

void GameManager::Awake() {
    if (!cam) {
        if (Camera* main = world().mainCamera()) cam = main->refAs<Camera>();
    }
    Preferences& prefs = world().preferences();
    // With no stored value the buttons stay visible during narration; ChangeHideButtons stores 1
    // for hiding and 0 for not hiding.
    hideButtons = prefs.HasKey("hideButtons") && prefs.GetInt("hideButtons") > 0;
}

void GameManager::Start() {
    Camera* c = cam.get();
    // orthographicSize is half the view's height, so twice that times the aspect is the width:
    // size 5 and aspect 1.6 give 16 units.
    shirina = c ? (c->orthographicSize + c->orthographicSize) * c->aspect() : 0;
    // Only the slots that already hold a level are placed here, slot 2 at x 32 for a width of 16;
    // LevelOnDemand places the others when it makes them.
    for (int i = 0; i < slotCount(); ++i)
        if (GameObject* level = levels[i].get()) level->transform.SetPosition({shirina * static_cast<float>(i), 0, 0});
}

void GameManager::Update() {
    FollowSwipe();
    if (!world().input().backPressed()) return;
    // The back key closes an open window first; it quits only from the bare main screen, and
    // never in a kiosk, which is left only through the about window's quit button.
    if (!Okoshko::ZakritPoslednee() && !world().system().settings().kiosk) world().system().Quit();
}

// A finger that lands on the level (not on a button or a window) and slides sideways by a
// swipe's length turns the carousel one level, as a click on the next or back button would:
// with its sound, and only when that button could be clicked (shown, not faded out for a
// narration, no move under way). The finger's press is taken from the prop it landed on, so
// a swipe taps nothing; a finger that does not slide far is a tap as before.
void GameManager::FollowSwipe() {
    Input& in = world().input();
    const Touch* touch = nullptr;
    for (const Touch& t : in.touches()) {
        if (swipeTouch_ < 0 && t.phase == TouchPhase::Began) {
            GameObject* under = in.HitTest(t.position);
            UiFrame frame;
            if (under && ComputeUiFrame(*under, frame)) continue;  // a button's or a window's
            swipeTouch_ = t.id;
            swipeFrom_ = t.position;
            swiped_ = false;
        }
        if (t.id == swipeTouch_) touch = &t;
    }
    if (!touch) {
        swipeTouch_ = -1;  // gone without an end (the scene changed under it)
        return;
    }
    const Vec2 d = touch->position - swipeFrom_;
    const float length = kSwipeMillimetres * world().screen().pixelsPerMillimetre();
    if (!swiped_ && std::abs(d.x) >= length && std::abs(d.x) > 2 * std::abs(d.y)) {
        swiped_ = true;  // one level a swipe, however far the finger goes on
        in.TakeOver(swipeTouch_);
        GameObject* button = (d.x < 0 ? nextButton : backButton).get();
        Button* b = button && button->activeInHierarchy() ? button->GetComponent<Button>() : nullptr;
        if (b) b->OnPointerClick(in.MakeEvent(swipeTouch_, touch->position));
    }
    if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Cancelled) swipeTouch_ = -1;
}

// An unset button gives a null entry, so callers have to test each pointer.
std::vector<GameObject*> GameManager::HideableButtons() const {
    return {homeButton.get(), refreshButton.get(),  backButton.get(),
            nextButton.get(), proverkaButton.get(), raskraskiButton.get()};
}

// Ends the start sequence, either straight from NajaliStart or after the title's flight. No strip
// tween runs in that sequence, so isMoving is cleared here and not by FinishMove.
void GameManager::StartGame() {
    isMoving = false;
    SetActive(homeButton, true);
    SetActive(refreshButton, true);
    // The index is checked before the slot is read because tekushayaCifra is 0 even when there are
    // no slots.
    if (GameObject* level = tekushayaCifra < slotCount() ? levels[tekushayaCifra].get() : nullptr)
        level->SendMessage("StartLevel");
    VidimostKnopok();
}

// Once the game has begun, eleven slots give this: slot 0 shows next and quiz, slot 4 shows all
// three, slot 10 shows back alone.
void GameManager::VidimostKnopok() {
    // Next and back wait for the start sequence: on the start screen they would slide the
    // strip away under the title, the sun and the start button.
    SetActive(backButton, igraNachalas && tekushayaCifra > 0);
    SetActive(nextButton, igraNachalas && tekushayaCifra < slotCount() - 1);
    // Not tied to igraNachalas: the quiz button also works on the start screen, which
    // ProverkaButtonClick then ends itself.
    SetActive(proverkaButton, tekushayaCifra < slotCount() - 1);
}

void GameManager::SkritKnopki() {
    // A level left in mid-narration cancels its pending show, so the buttons can still be hidden
    // on arrival here. Returning without showing them would leave them that way.
    if (tekushayaCifra == 5) {
        PokazatKnopki();  // level 5's buttons always stay usable
        return;
    }
    if (!hideButtons) return;
    knopkiSkrity = true;
    const auto buttons = HideableButtons();
    for (GameObject* b : buttons)
        if (b) Tween::Alpha(*b, 0, buttonsFadeTime);
    // The fade changes only the alpha and leaves the objects active, so presses are turned off
    // separately, and at once instead of after the fade.
    for (GameObject* b : buttons) SetPressHandling(b, false);
}

void GameManager::PokazatKnopki() {
    // Whatever the setting says now: buttons hidden for a narration always come back (the box
    // may have been unticked during it).
    if (!knopkiSkrity) return;
    // The flag lets each level schedule a show without asking whether anything was hidden: with no
    // hide before it, the call returns early.
    knopkiSkrity = false;
    const auto buttons = HideableButtons();
    for (GameObject* b : buttons) SetPressHandling(b, true);
    for (GameObject* b : buttons)
        if (b) Tween::Alpha(*b, 1, buttonsFadeTime);
}

bool GameManager::LevelArriving(int t) const {
    // A level whose files are still on their way (the page's later data) cannot be made yet: the
    // tap that would lead there is dropped, as one during a move is.
    return t >= 0 && t < slotCount() && !levels[t] &&
           world().resources().TemplateArriving("level_" + std::to_string(t));
}

// Makes a slot's level on the first visit and reactivates the same object on later ones. An index
// outside the slots is ignored. When the template cannot be made the slot stays null, which is why
// the code that sends messages tests the slot first.
void GameManager::LevelOnDemand(int t) {
    if (t < 0 || t >= slotCount()) return;
    if (!levels[t]) {
        const std::string name = "level_" + std::to_string(t);
        auto tmpl = world().resources().LoadTemplate(name);
        GameObject* made = tmpl ? Instantiate(*tmpl, &gameObject()) : nullptr;
        if (!made) {
            LogError("GameManager: level template '" + name + "' cannot be made");
            return;
        }
        // A local position keeps the slot's place within the parent however far the parent has
        // moved by now: with a width of 16, slot 3 gets x 48.
        made->transform.localPosition = {shirina * static_cast<float>(t), 0, 0};
        levels[t] = made->ref();
    }
    // Needed for a revisited slot, which FinishMove made inactive when it was left.
    levels[t]->SetActive(true);
}

// The strip moves against the slot order: with a width of 16, index 3 gives x -48, which brings
// slot 3 to the middle of the view. Callers must set starayaCifra first, since the direction is
// read from it.
void GameManager::MoveStripTo(int index, float seconds) {
    GameObject* strip = content.get();
    if (!strip) return;
    // Worked out now and captured by value, because the completion runs long after this function
    // has returned.
    const bool forward = index > starayaCifra;
    Tween::MoveX(*strip, -(shirina * static_cast<float>(index)), seconds).SetEase(easy).OnComplete([this, forward] {
        if (forward)
            NextMoveLevel();
        else
            BackMoveLevel();
    });
}

void GameManager::NextButtonClick() {
    // On the start screen only the start button leads on (the button is hidden there too).
    if (!igraNachalas || tekushayaCifra + 1 >= slotCount() || isMoving || LevelArriving(tekushayaCifra + 1)) return;
    isMoving = true;
    Tween::CancelAll(false);
    starayaCifra = tekushayaCifra;
    if (GameObject* old = levels[tekushayaCifra].get()) old->SendMessage("StopLevel");
    tekushayaCifra = tekushayaCifra + 1;
    if (tekushayaCifra == slotCount() - 1)
        if (auto* music = FonovayaMusika::instance.get()) music->PlayZadaniyaAus();
    LevelOnDemand(tekushayaCifra);
    MoveStripTo(tekushayaCifra, time);
}

void GameManager::BackButtonClick() {
    if (!igraNachalas || tekushayaCifra == 0 || isMoving || LevelArriving(tekushayaCifra - 1)) return;
    isMoving = true;
    Tween::CancelAll(false);
    if (tekushayaCifra == slotCount() - 1)
        if (auto* music = FonovayaMusika::instance.get()) music->StopUrovenMusic();
    starayaCifra = tekushayaCifra;
    if (GameObject* old = levels[tekushayaCifra].get()) old->SendMessage("StopLevel");
    tekushayaCifra = tekushayaCifra - 1;
    LevelOnDemand(tekushayaCifra);
    MoveStripTo(tekushayaCifra, time);
}

void GameManager::FinishMove() {
    isMoving = false;
    if (GameObject* level = levels[tekushayaCifra].get()) level->SendMessage("StartLevel");
    VidimostKnopok();
    // The old level stays active during the slide so that it is seen leaving. Equal indexes mean
    // the strip went nowhere, and switching the slot off would then hide the level on show.
    if (starayaCifra != tekushayaCifra)
        if (GameObject* old = levels[starayaCifra].get()) old->SetActive(false);
}

// MoveStripTo picks one of these two by direction, but both end a slide in the same way.
void GameManager::NextMoveLevel() { FinishMove(); }
void GameManager::BackMoveLevel() { FinishMove(); }

// A title that still exists while isMoving is set means the start sequence was interrupted;
// otherwise it was a slide. Neither branch sends StartLevel, because RefreshButtonClick follows
// with RestartLevel.
void GameManager::SettleInterruptedMove() {
    if (!isMoving) return;
    if (GameObject* title = zentikText.get()) {
        // The title was flying off: the start of the game completes at once.
        world().Destroy(*title);
        // Emptied at once, because this reference is what tells the two cases apart: a later
        // interrupted slide must not be taken for the start.
        zentikText.reset();
        isMoving = false;
        SetActive(homeButton, true);
        SetActive(refreshButton, true);
        VidimostKnopok();
        return;
    }
    if (GameObject* strip = content.get()) {
        Vec3 p = strip->transform.position();
        // Puts the strip where the slide would have ended, x -64 for slot 4 at a width of 16, and
        // keeps y and z.
        p.x = -(shirina * static_cast<float>(tekushayaCifra));
        strip->transform.SetPosition(p);
    }
    isMoving = false;
    VidimostKnopok();
    if (starayaCifra != tekushayaCifra)
        if (GameObject* old = levels[starayaCifra].get()) old->SetActive(false);
}

// The order matters: a slide still running after the settling would move the strip again, and the
// level may restart only once the carousel is at rest.
void GameManager::RefreshButtonClick() {
    Tween::CancelAll(false);
    SettleInterruptedMove();
    if (GameObject* level = levels[tekushayaCifra].get()) level->SendMessage("RestartLevel");
}

void GameManager::HomeButtonClick() { StartMain(); }

void GameManager::StartMain() { world().scenes().LoadScene("levels"); }

void GameManager::ProverkaButtonClick() {
    if (isMoving || LevelArriving(slotCount() - 1)) return;
    if (tekushayaCifra == 0 && !igraNachalas) {
        // The quiz button on the start screen ends the start screen at once.
        if (GameObject* sun = solnce.get()) {
            DisableAnimators(*sun);
            sun->transform.localPosition = {4.3f, 3, 0};
        }
        SetActive(knopkaPusk, false);
        if (GameObject* title = zentikText.get()) world().Destroy(*title);
        zentikText.reset();
        igraNachalas = true;
        SetActive(homeButton, true);
        SetActive(refreshButton, true);
        VidimostKnopok();
    }
    starayaCifra = tekushayaCifra;
    if (GameObject* old = levels[tekushayaCifra].get()) old->SendMessage("StopLevel");
    isMoving = true;
    tekushayaCifra = slotCount() - 1;
    LevelOnDemand(tekushayaCifra);
    if (GameObject* strip = content.get())
        Tween::MoveX(*strip, -(shirina * static_cast<float>(slotCount() - 1)), 0.1f).SetEase(easy).OnComplete([this] {
            NextMoveLevel();
        });
    if (auto* music = FonovayaMusika::instance.get()) music->PlayZadaniyaAus();
}

void GameManager::NajaliStart() {
    if (igraNachalas) return;
    // Blocks the quiz button as well as next and back while the title flies, and tells
    // SettleInterruptedMove that there is something to finish.
    isMoving = true;
    igraNachalas = true;
    GameObject* title = zentikText.get();
    if (!title) {
        StartGame();
        return;
    }
    // Solnce::NajaliStart uses the same 0.4 second delay and 1 second flight, so title and sun
    // arrive together 1.4 seconds after the press.
    Tween::MoveLocalY(*title, 350, 1).Delay(0.4f).OnComplete([this] {
        // The title is looked up again instead of captured, as it may have gone by the time the
        // flight ends.
        if (GameObject* t = zentikText.get()) world().Destroy(*t);
        zentikText.reset();
        StartGame();
    });
}

void GameManager::ChangeLanguage() {
    Localization& l = world().localization();
    // The next in the table's order; after the last, or after a name it does not know, the first.
    l.SetLanguage(NextLanguage(l.language()).name);
    // The button says the name of the language it switched to, in that language, on every
    // screen: on the start screen that is all that changes.
    float name = 0;
    if (AudioSource* voice = yazykAus.get()) {
        std::shared_ptr<AudioClip> clip;
        if (const auto path = l.Asset(yazykPhrase)) clip = world().resources().LoadClip(*path);
        if (clip && clip->valid()) {
            voice->clip = clip;
            voice->Play();
            name = static_cast<float>(clip->length());
        } else {
            LogWarning("GameManager: phrase '" + yazykPhrase + "' has no clip in " + l.language());
        }
    }
    if (!igraNachalas) return;
    // The level starts again in the new language, its narration once the name has been heard.
    if (GameObject* level = levels[tekushayaCifra].get())
        if (auto* base = level->GetComponent<LevelManager>()) base->NarrateAfter(name);
    RefreshButtonClick();
}

// Ticking the box hides nothing yet: SkritKnopki reads hideButtons when a level next starts.
void GameManager::ChangeHideButtons(bool hide) {
    hideButtons = hide;
    world().preferences().SetInt("hideButtons", hide ? 1 : 0);
    if (!hide) PokazatKnopki();  // unticked during a narration: the buttons come back at once
}

void GameManager::RaskraskaButtonClick() { Fading::Instance().OpenScene("Raskraska"); }

}  // namespace zentik

#include "frame/GameManager.hpp"

#include <string>

#include "frame/Fading.hpp"
#include "frame/FonovayaMusika.hpp"
#include "parent/BackKey.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Button.hpp"
#include "platform/scene/SceneBuilder.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Preferences.hpp"
#include "platform/services/Resources.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik {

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
    hideButtons = prefs.HasKey("hideButtons") && prefs.GetInt("hideButtons") > 0;
}

void GameManager::Start() {
    Camera* c = cam.get();
    shirina = c ? (c->orthographicSize + c->orthographicSize) * c->aspect() : 0;
    for (int i = 0; i < slotCount(); ++i)
        if (GameObject* level = levels[i].get()) level->transform.SetPosition({shirina * static_cast<float>(i), 0, 0});
}

void GameManager::Update() {
    // An open window of the parent area takes the back key first.
    if (world().input().backPressed() && !ZakritOknoRoditeley(world())) world().system().Quit();
}

std::vector<GameObject*> GameManager::HideableButtons() const {
    return {homeButton.get(), refreshButton.get(),  backButton.get(),
            nextButton.get(), proverkaButton.get(), raskraskiButton.get()};
}

void GameManager::StartGame() {
    isMoving = false;
    SetActive(homeButton, true);
    SetActive(refreshButton, true);
    if (GameObject* level = tekushayaCifra < slotCount() ? levels[tekushayaCifra].get() : nullptr)
        level->SendMessage("StartLevel");
    VidimostKnopok();
}

void GameManager::VidimostKnopok() {
    SetActive(backButton, tekushayaCifra > 0);
    SetActive(nextButton, tekushayaCifra < slotCount() - 1);
    SetActive(proverkaButton, tekushayaCifra < slotCount() - 1);
}

void GameManager::SkritKnopki() {
    if (!hideButtons || tekushayaCifra == 5) return;  // level 5's buttons always stay usable
    const auto buttons = HideableButtons();
    for (GameObject* b : buttons)
        if (b) Tween::Alpha(*b, 0, buttonsFadeTime);
    for (GameObject* b : buttons) SetPressHandling(b, false);
}

void GameManager::PokazatKnopki() {
    if (!hideButtons) return;
    const auto buttons = HideableButtons();
    for (GameObject* b : buttons) SetPressHandling(b, true);
    for (GameObject* b : buttons)
        if (b) Tween::Alpha(*b, 1, buttonsFadeTime);
}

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
        made->transform.localPosition = {shirina * static_cast<float>(t), 0, 0};
        levels[t] = made->ref();
    }
    levels[t]->SetActive(true);
}

void GameManager::MoveStripTo(int index, float seconds) {
    GameObject* strip = content.get();
    if (!strip) return;
    const bool forward = index > starayaCifra;
    Tween::MoveX(*strip, -(shirina * static_cast<float>(index)), seconds).SetEase(easy).OnComplete([this, forward] {
        if (forward)
            NextMoveLevel();
        else
            BackMoveLevel();
    });
}

void GameManager::NextButtonClick() {
    if (tekushayaCifra + 1 >= slotCount() || isMoving) return;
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
    if (tekushayaCifra == 0 || isMoving) return;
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
    if (starayaCifra != tekushayaCifra)
        if (GameObject* old = levels[starayaCifra].get()) old->SetActive(false);
}

void GameManager::NextMoveLevel() { FinishMove(); }
void GameManager::BackMoveLevel() { FinishMove(); }

void GameManager::SettleInterruptedMove() {
    if (!isMoving) return;
    if (GameObject* title = zentikText.get()) {
        // The title was flying off: the start of the game completes at once.
        world().Destroy(*title);
        zentikText.reset();
        isMoving = false;
        SetActive(homeButton, true);
        SetActive(refreshButton, true);
        VidimostKnopok();
        return;
    }
    if (GameObject* strip = content.get()) {
        Vec3 p = strip->transform.position();
        p.x = -(shirina * static_cast<float>(tekushayaCifra));
        strip->transform.SetPosition(p);
    }
    isMoving = false;
    VidimostKnopok();
    if (starayaCifra != tekushayaCifra)
        if (GameObject* old = levels[starayaCifra].get()) old->SetActive(false);
}

void GameManager::RefreshButtonClick() {
    Tween::CancelAll(false);
    SettleInterruptedMove();
    if (GameObject* level = levels[tekushayaCifra].get()) level->SendMessage("RestartLevel");
}

void GameManager::HomeButtonClick() { StartMain(); }

void GameManager::StartMain() { world().scenes().LoadScene("levels"); }

void GameManager::ProverkaButtonClick() {
    if (isMoving) return;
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
    isMoving = true;
    igraNachalas = true;
    GameObject* title = zentikText.get();
    if (!title) {
        StartGame();
        return;
    }
    Tween::MoveLocalY(*title, 350, 1).Delay(0.4f).OnComplete([this] {
        if (GameObject* t = zentikText.get()) world().Destroy(*t);
        zentikText.reset();
        StartGame();
    });
}

void GameManager::ChangeLanguage() {
    Localization& l = world().localization();
    const std::string& now = l.language();
    if (now == "English")
        l.SetLanguage("Russian");
    else if (now == "Russian")
        l.SetLanguage("Ukrainian");
    else
        l.SetLanguage("English");
    if (igraNachalas) RefreshButtonClick();
}

void GameManager::ChangeHideButtons(bool hide) {
    hideButtons = hide;
    world().preferences().SetInt("hideButtons", hide ? 1 : 0);
}

void GameManager::RaskraskaButtonClick() { Fading::Instance().OpenScene("Raskraska"); }

}  // namespace zentik

// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level base. The carousel drives a level only by the messages "StartLevel", "StopLevel"
// and "RestartLevel"; every level's override runs the base first. The base plays the level's
// narration, hides the navigation buttons for its length (when the user asked for that) and,
// for the digits 0 to 4, pops the digit in after the level's delay.
#include <string>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Registry.hpp"
#include "platform/services/Camera.hpp"

namespace zentik {

class GameManager;

class LevelManager : public Component {
    ZENTIK_COMPONENT(LevelManager, Component)
public:
    int Cifra = 0;                 // "digit": the level's digit (10: the quiz)
    std::string cifraDelayPhrase;  // the phrase whose text is the seconds before the digit shows
    std::string cifraClipPhrase;   // the phrase whose text is the narration clip's path

    void Awake() override;
    virtual void StartLevel();
    virtual void RestartLevel();
    virtual void StopLevel();
    void PokazatKnopki();  // "show the buttons": invoked when the narration ends
    // "Busy": something is under way that a daily time limit lets finish (the narration; the
    // quiz adds its task).
    virtual bool Zanyat() const;
    // The next start waits `seconds` before its narration (and what follows it): the language
    // button's spoken name is heard whole before the level starts again in that language.
    void NarrateAfter(float seconds) { narrationDelay_ = seconds > 0 ? seconds : 0; }

    Ref<Camera> cam;

protected:
    Ref<AudioSource> audioSource;
    // The last start's wait before its narration, and the seconds from that start to the
    // narration's end (the wait included).
    float narrationWait = 0, narrationEnd = 0;

private:
    Ref<GameManager> gm;
    float narrationDelay_ = 0;
};

// Reads a number written with a decimal point, whatever the user's locale ("2.5").
bool ParseInvariantFloat(const std::string& text, float& out);

}  // namespace zentik

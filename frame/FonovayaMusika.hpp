// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Background music: the main-screen track and the task track (the quiz and every scene but
// the main screen and the catalogue page). Lives for the whole run, follows scene loads by
// name, fades tracks out, and remembers whether the user switched the music off.
#include <map>
#include <string>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Registry.hpp"

namespace zentik {

// "Background music".
class FonovayaMusika : public Component {
    ZENTIK_COMPONENT(FonovayaMusika, Component)
public:
    static inline Ref<FonovayaMusika> instance;

    Ref<AudioSource> mainMusic;
    Ref<AudioSource> urovenMusic;  // "level music": the task track
    bool musicOn = true;
    bool perviZapusk = true;  // "first launch": the first main screen plays its track at once

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void StopMainMusic(float fadeDuration);
    void StopUrovenMusic();  // fades the task track out
    void PlayZadaniyaAus();  // "play the tasks' source": the task track in place of the main one
    void OnMusicChanged(bool p_musicOn);
    void SceneLoaded(const std::string& name);

    // A volume fade, stepped once a frame: towards `finalVolume` at a constant speed; a fade
    // to 0 ends by stopping the source and putting its volume back.
    Routine Fade(Ref<AudioSource> source, float finalVolume, float duration);

private:
    void StartFade(const Ref<AudioSource>& source, float finalVolume, float duration);
    // Stops the fades of one track and puts its volume back.
    void CallOffFades(const Ref<AudioSource>& source);
    static std::string FadeName(const AudioSource& source);
    bool registered_ = false;
    // Where the player is wants the task music (the quiz, the colouring book), not the main.
    bool zadaniya_ = false;
    std::map<const AudioSource*, float> fullVolume_;
};

}  // namespace zentik

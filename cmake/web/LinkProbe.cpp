// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Shows that the wasm libraries link and work under node: draws one of the game's SVG pictures and a
// line of Andika text onto a software renderer, steps a Box2D world and decodes one of the game's Ogg
// Vorbis clips. Run with the host's files visible (NODERAWFS):
//   node --no-experimental-fetch web_link_probe.js PICTURE.svg FONT.ttf CLIP.ogg
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <box2d/box2d.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: web_link_probe PICTURE.svg FONT.ttf CLIP.ogg\n");
        return 2;
    }
    int failures = 0;
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Surface* picture = IMG_Load(argv[1]);
    if (renderer && picture) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_DestroyTexture(texture);
        std::printf("svg: %dx%d\n", picture->w, picture->h);
    } else {
        std::printf("svg: FAILED %s\n", SDL_GetError());
        ++failures;
    }
    SDL_FreeSurface(picture);

    TTF_Font* font = TTF_OpenFont(argv[2], 32);
    SDL_Surface* text = font ? TTF_RenderUTF8_Blended(font, "0 1 2 3 Цифры", {0, 0, 0, 255}) : nullptr;
    if (text) {
        std::printf("ttf: %dx%d\n", text->w, text->h);
    } else {
        std::printf("ttf: FAILED %s\n", TTF_GetError());
        ++failures;
    }
    SDL_FreeSurface(text);
    if (font) TTF_CloseFont(font);

    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(0.0f, 10.0f);
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    body->CreateFixture(&circle, 1.0f);
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f, 8, 3);
    std::printf("box2d: fell to y=%.3f\n", body->GetPosition().y);
    if (body->GetPosition().y >= 10.0f) ++failures;

    OggVorbis_File clip;
    if (ov_fopen(argv[3], &clip) == 0) {
        vorbis_info* info = ov_info(&clip, -1);
        long frames = 0;
        char buffer[4096];
        int section = 0;
        for (long got; (got = ov_read(&clip, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;) {
            frames += got / (2 * info->channels);
        }
        std::printf("vorbis: %ld frames at %ld Hz, %d channels\n", frames, info->rate, info->channels);
        if (frames == 0) ++failures;
        ov_clear(&clip);
    } else {
        std::printf("vorbis: FAILED to open\n");
        ++failures;
    }

    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    TTF_Quit();
    SDL_Quit();
    std::printf("%s\n", failures == 0 ? "all linked and ran" : "FAILURES");
    return failures == 0 ? 0 : 1;
}

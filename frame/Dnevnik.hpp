// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Diary": what the child played, day by day, for the parents' progress page and the daily
// play-time limit. It stays on this device: progress.json in the data folder, written
// atomically like the preferences, and a damaged file is set aside and started afresh.
//
//   {"days": {"2027-01-02": {"seconds": 754, "levels": {"3": 2}, "quiz": {"3": {"right": 4, "wrong": 1}},
//                            "extraMinutes": 15}}}
//
// `seconds` is play on the game's clock (frame time while a scene plays), `levels` how often each
// digit level started, `quiz` per digit of a task's right answer: `right` when the first tap was
// right, `wrong` for every wrong tap; `extraMinutes` the minutes a parent added to the limit on
// that day. Days are the local calendar days of the system services' clock (--now pins it);
// only the last 90 are kept.
#include <array>
#include <ctime>
#include <map>
#include <optional>
#include <string>

namespace zentik {

class SystemServices;

class Dnevnik {
public:
    static constexpr int kDays = 90;          // days kept
    static constexpr double kSaveEvery = 10;  // seconds of play between writes of the play time

    struct Otvety {  // "answers"
        int right = 0;
        int wrong = 0;
    };
    struct Den {  // "day"
        double seconds = 0;
        std::array<int, 10> levels{};
        std::array<Otvety, 10> quiz{};
        int extraMinutes = 0;
    };

    // The diary of the current data folder: opened at first use, and again when the data folder
    // changed (each test has its own).
    static Dnevnik& Get();

    // Reads `file` (missing: empty; damaged: set aside, empty).
    void Open(const std::string& file);
    const std::string& file() const { return file_; }

    // "2027-01-02" for a local date and time.
    static std::string DayKey(const std::tm& local);
    // The key of the local day the system services' clock is in. Made again only when the clock
    // leaves the day it was made for (midnight, or a clock set or pinned elsewhere): asked every
    // frame, it costs a reading of the clock.
    static const std::string& Today(const SystemServices& system);
    // The key `n` days before `key` (n may be negative); `key` itself when it is no date.
    static std::string DaysBefore(const std::string& key, int n);

    const std::map<std::string, Den>& days() const { return days_; }
    // The day, made empty when it is not there yet (not written until something changes).
    const Den& Day(const std::string& key);

    // Play time, levels and answers change in memory and are written with the play time, every
    // kSaveEvery seconds of play, and by Save (the scene's clock saves when its scene goes): a
    // child's taps never wait for the disk. A grown-up's changes are written at once.
    void AddSeconds(const std::string& key, double seconds);
    void CountLevel(const std::string& key, int digit);
    void CountAnswer(const std::string& key, int digit, bool right);
    void AddMinutes(const std::string& key, int minutes);
    // Empties the diary and the file.
    void Clear();
    // Writes the file now when anything is unwritten.
    void Save();

    // All days together: the quiz answers per digit.
    std::array<Otvety, 10> QuizTotals() const;

private:
    Den& Edit(const std::string& key);
    void Trim(const std::string& newest);
    std::string file_;
    std::optional<std::string> folder_;  // the data folder Get opened file_ in
    std::map<std::string, Den> days_;
    std::map<std::string, std::string> text_;  // each day as last written; none: changed since
    bool dirty_ = false;
    double unsaved_ = 0;  // seconds of play not yet written
};

}  // namespace zentik

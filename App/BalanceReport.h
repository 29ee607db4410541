#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "App/BalanceBot.h"
#include "App/BalanceRun.h"

namespace App {

// How the runs of one skill on one level came out, on average.
struct SkillSummary {
    int runs = 0;
    int unfinished = 0;
    double stars = 0.0;
    double through = 0.0;
    double seconds = 0.0;
    double longestSeconds = 0.0;
    double shots = 0.0;
};

struct LevelSummary {
    std::int32_t levelIndex = 0;
    std::int32_t enemies = 0;
    bool breather = false;  // marked as a rest between harder levels in the design data
    SkillSummary skills[std::size(AllBotSkills)];
};

// What the shipped levels promise a player, checked on the summaries.
struct BalanceCheck {
    std::string text;
    bool passed = false;
};

// The report's limits.
inline constexpr double LongestPerfectLevel = 60.0;  // seconds, at the perfect bot's pace
inline constexpr double LargestEasing = 0.5;          // stars, careless swiper, against the three before

std::vector<LevelSummary> Summarize(const std::vector<BalanceRunResult>& results, const std::vector<bool>& breathers);
std::vector<BalanceCheck> CheckCurve(const std::vector<LevelSummary>& levels);

// Every run, one line each, with a header line.
std::string RunsCsv(const std::vector<BalanceRunResult>& results);
// The per-level averages, one line per level and skill.
std::string LevelsCsv(const std::vector<LevelSummary>& levels);
// The charts: stars, enemies through and level length per level, one line per skill; breather
// levels are shaded.
std::string StarsChartSvg(const std::vector<LevelSummary>& levels);
std::string ThroughChartSvg(const std::vector<LevelSummary>& levels);
std::string LengthChartSvg(const std::vector<LevelSummary>& levels);
// The page: what was run, the checks, the three charts inline and the table.
std::string ReportHtml(const std::vector<LevelSummary>& levels, const std::vector<BalanceCheck>& checks,
                       int runsPerSkill, std::uint32_t seed);

// Writes index.html, runs.csv, levels.csv and stars.svg into the folder (made if missing);
// false, with the reason, when a file cannot be written.
bool WriteBalanceReport(const std::filesystem::path& folder, const std::vector<BalanceRunResult>& results,
                        const std::vector<LevelSummary>& levels, const std::vector<BalanceCheck>& checks,
                        int runsPerSkill, std::uint32_t seed, std::string* error);

}  // namespace App

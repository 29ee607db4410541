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
    // With the economy, averages over the runs: tries, money spent before and earned after the
    // level, money left, stat levels played with (FireRate, Range, Power, Income).
    double attempts = 0.0;
    double spent = 0.0;
    double earned = 0.0;
    double money = 0.0;
    double statLevels[4] = {0.0, 0.0, 0.0, 0.0};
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
// With the economy: the per-level averages of tries, money and stat levels, one line per level and
// skill, and the chart of the money earned and spent per level.
std::string EconomyCsv(const std::vector<LevelSummary>& levels);
std::string MoneyChartSvg(const std::vector<LevelSummary>& levels);
// The page: what was run, the checks, the three charts inline and the table; with the economy,
// its chart and table too.
std::string ReportHtml(const std::vector<LevelSummary>& levels, const std::vector<BalanceCheck>& checks,
                       int runsPerSkill, std::uint32_t seed, bool economy = false);

// Writes index.html, runs.csv, levels.csv and stars.svg into the folder (made if missing), and
// economy.csv with the economy; false, with the reason, when a file cannot be written.
bool WriteBalanceReport(const std::filesystem::path& folder, const std::vector<BalanceRunResult>& results,
                        const std::vector<LevelSummary>& levels, const std::vector<BalanceCheck>& checks,
                        int runsPerSkill, std::uint32_t seed, bool economy, std::string* error);

}  // namespace App

/*
 * Reduces the runs' results to averages per level and bot skill, judges the difficulty curve from
 * them, and renders it all as CSV, SVG and one HTML page. Summarize comes first, since the checks
 * and the renderers, apart from the table of single runs, work on its LevelSummary rows. Skills
 * are addressed by their slot in AllBotSkills, so that array's order also fixes the order of
 * columns, colours and legends. The renderers only build strings, and WriteBalanceReport alone
 * touches the disk. Level numbers count from zero in the data and from one in the output.
 */
#include "App/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "Engine/Storage/FileIO.h"

namespace App {

namespace {

// A skill added to AllBotSkills needs a colour below as well: the array grows with this count, and
// a missing entry would be a null pointer without a compile error.
constexpr std::size_t SkillCount = std::size(AllBotSkills);
// One colour per skill, in the order of AllBotSkills.
constexpr const char* SkillColours[SkillCount] = {"#2f7d32", "#1f5fbf", "#d2691e"};

// Looks the skill up instead of casting it, so slots follow AllBotSkills even if the enum is
// reordered. A skill not in the array would share slot 0.
std::size_t SkillSlot(BotSkill skill) {
    for (std::size_t i = 0; i < SkillCount; ++i) {
        if (AllBotSkills[i] == skill) return i;
    }
    return 0;
}

const SkillSummary& Careless(const LevelSummary& level) { return level.skills[SkillSlot(BotSkill::Careless)]; }
const SkillSummary& Perfect(const LevelSummary& level) { return level.skills[SkillSlot(BotSkill::Perfect)]; }

// --- Charts ---------------------------------------------------------------------------------

struct Series {
    std::string name;
    std::string colour;
    std::vector<double> values;  // one per level
};

// The chart functions fill this by position, so the order of the fields matters. The texts go into
// the SVG unescaped and must hold no markup characters.
struct ChartSpec {
    std::string title;
    std::string yLabel;
    // Must be above zero: values are divided by it.
    double yMax = 1.0;
    // Must be above zero too, or the grid loop would not end.
    double yStep = 1.0;
    std::optional<double> limit;  // a dashed line, e.g. the longest a level may take
    std::string limitLabel;
};

// A line chart over the levels, one line per series, breather levels shaded.
std::string LineChart(const ChartSpec& spec, const std::vector<LevelSummary>& levels,
                      const std::vector<Series>& series) {
    // In pixels. The plot is 820 - 56 - 150 = 614 wide and 300 - 36 - 44 = 220 high; the right
    // margin holds the legend.
    constexpr double width = 820.0, height = 300.0;
    constexpr double left = 56.0, right = 150.0, top = 36.0, bottom = 44.0;
    const double plotWidth = width - left - right;
    const double plotHeight = height - top - bottom;
    const std::size_t count = std::max<std::size_t>(levels.size(), 1);
    const double step = plotWidth / static_cast<double>(count);
    // The middle of a level's band: with 10 levels the step is 61.4 and the first point lies at 56
    // + 30.7 = 86.7.
    auto x = [&](std::size_t i) { return left + step * (static_cast<double>(i) + 0.5); };
    // SVG's y grows downwards, hence 1 minus the share: 1.5 of 3 stars lies at 36 + 220 * 0.5 =
    // 146. A value above yMax is held 5 % over the top, 11 pixels, so it cannot run off the image.
    auto y = [&](double value) { return top + plotHeight * (1.0 - std::clamp(value / spec.yMax, 0.0, 1.05)); };

    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
        "font-family=\"sans-serif\" font-size=\"12\">\n"
        "<rect width=\"{0}\" height=\"{1}\" fill=\"#ffffff\"/>\n"
        "<text x=\"{2}\" y=\"22\" font-size=\"15\" font-weight=\"bold\">{3}</text>\n",
        width, height, left, spec.title);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i].breather) continue;
        svg += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"#e3f0fb\"/>\n",
                           x(i) - step / 2.0, top, step, plotHeight);
    }
    // The small margin keeps the top grid line when repeated adding of yStep has rounded to just
    // above yMax. A top of 3 in steps of 0.5 gives seven lines.
    for (double value = 0.0; value <= spec.yMax + 1e-9; value += spec.yStep) {
        svg += fmt::format(
            "<line x1=\"{0:.1f}\" x2=\"{1:.1f}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"#dddddd\"/>"
            "<text x=\"{3:.1f}\" y=\"{4:.1f}\" text-anchor=\"end\">{5:g}</text>\n",
            left, left + plotWidth, y(value), left - 6.0, y(value) + 4.0, value);
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Above 20 levels the labels are thinned out to the first and each fifth position, so 30
        // levels show 1, 5, 10 and so on up to 30.
        if (levels.size() > 20 && i % 5 != 4 && i != 0) continue;
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\">{}</text>\n", x(i),
                           top + plotHeight + 16.0, levels[i].levelIndex + 1);
    }
    svg += fmt::format(
        "<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\">level (shaded: breather)</text>\n"
        "<text x=\"14\" y=\"{:.1f}\" transform=\"rotate(-90 14 {:.1f})\" text-anchor=\"middle\">{}</text>\n",
        left + plotWidth / 2.0, height - 8.0, top + plotHeight / 2.0, top + plotHeight / 2.0, spec.yLabel);
    if (spec.limit) {
        svg += fmt::format(
            "<line x1=\"{0:.1f}\" x2=\"{1:.1f}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"#b00020\" "
            "stroke-dasharray=\"6 4\"/>"
            "<text x=\"{1:.1f}\" y=\"{3:.1f}\" text-anchor=\"end\" fill=\"#b00020\">{4}</text>\n",
            left, left + plotWidth, y(*spec.limit), y(*spec.limit) - 4.0, spec.limitLabel);
    }
    // The first series is drawn last, on top: the perfect bot's flat line would hide otherwise.
    for (std::size_t s = series.size(); s-- > 0;) {
        std::string points;
        for (std::size_t i = 0; i < series[s].values.size(); ++i) {
            points += fmt::format("{:.1f},{:.1f} ", x(i), y(series[s].values[i]));
        }
        svg += fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" points=\"{}\"/>\n",
                           series[s].colour, points);
        // The dots also make a report of a single level readable, where a line of one point draws
        // nothing.
        for (std::size_t i = 0; i < series[s].values.size(); ++i) {
            svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"2.5\" fill=\"{}\"/>\n", x(i),
                               y(series[s].values[i]), series[s].colour);
        }
        // Placed by the series' own index, so the legend reads first to last although the drawing
        // goes backwards.
        const double legendY = top + 14.0 + 20.0 * static_cast<double>(s);
        svg += fmt::format(
            "<line x1=\"{0:.1f}\" x2=\"{1:.1f}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"{3}\" stroke-width=\"3\"/>"
            "<text x=\"{4:.1f}\" y=\"{5:.1f}\">{6}</text>\n",
            left + plotWidth + 16.0, left + plotWidth + 36.0, legendY, series[s].colour, left + plotWidth + 42.0,
            legendY + 4.0, series[s].name);
    }
    svg += "</svg>\n";
    return svg;
}

// `value` picks the number to plot from a SkillSummary. The series come in the order of
// AllBotSkills, each with that skill's colour and one value per level.
template <class Value>
std::vector<Series> PerSkill(const std::vector<LevelSummary>& levels, Value value) {
    std::vector<Series> series;
    for (std::size_t s = 0; s < SkillCount; ++s) {
        Series line{std::string(BotSkillName(AllBotSkills[s])), SkillColours[s], {}};
        for (const LevelSummary& level : levels) line.values.push_back(value(level.skills[s]));
        series.push_back(std::move(line));
    }
    return series;
}

// The next multiple of `step`, but one step at least, so an axis of zeros still has a height: 12
// in steps of 5 gives 15, and 0 gives 5.
double RoundUp(double value, double step) { return std::max(step, std::ceil(value / step) * step); }

}  // namespace

// Adds everything up first and divides in a second pass. The map sorts the levels by index
// whatever the order of the results, and CheckCurve relies on that order when it looks back at
// earlier levels.
std::vector<LevelSummary> Summarize(const std::vector<BalanceRunResult>& results, const std::vector<bool>& breathers) {
    std::map<std::int32_t, LevelSummary> byLevel;
    for (const BalanceRunResult& result : results) {
        LevelSummary& level = byLevel[result.job.levelIndex];
        level.levelIndex = result.job.levelIndex;
        level.enemies = result.enemies;
        SkillSummary& skill = level.skills[SkillSlot(result.job.skill)];
        ++skill.runs;
        // A run that did not finish is counted here and still goes into the averages below.
        if (!result.finished) ++skill.unfinished;
        skill.stars += result.stars;
        skill.through += result.through;
        skill.seconds += result.seconds;
        skill.shots += result.shots;
        skill.longestSeconds = std::max(skill.longestSeconds, result.seconds);
        skill.attempts += result.attempts;
        skill.spent += static_cast<double>(result.spent);
        skill.earned += static_cast<double>(result.earned);
        skill.money += static_cast<double>(result.money);
        for (int stat = 0; stat < 4; ++stat) skill.statLevels[stat] += result.statLevels[stat];
    }
    std::vector<LevelSummary> levels;
    for (auto& [index, level] : byLevel) {
        const auto slot = static_cast<std::size_t>(index);
        level.breather = slot < breathers.size() && breathers[slot];
        for (SkillSummary& skill : level.skills) {
            // Without runs the sums stay zero; dividing would turn them into NaN.
            if (skill.runs == 0) continue;
            const double runs = skill.runs;
            skill.stars /= runs;
            skill.through /= runs;
            skill.seconds /= runs;
            skill.shots /= runs;
            skill.attempts /= runs;
            skill.spent /= runs;
            skill.earned /= runs;
            skill.money /= runs;
            for (double& level : skill.statLevels) level /= runs;
        }
        levels.push_back(level);
    }
    return levels;
}

// Gathers the numbers of the failing levels into strings such as " 4 7"; an empty string is a
// pass, and `verdict` appends the others to the check's text. The early return matters, as front()
// and the hardest level need at least one level.
std::vector<BalanceCheck> CheckCurve(const std::vector<LevelSummary>& levels) {
    std::vector<BalanceCheck> checks;
    if (levels.empty()) return checks;

    std::string notThree;
    std::string tooLong;
    std::string unfinished;
    std::string easier;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelSummary& level = levels[i];
        const std::string name = std::to_string(level.levelIndex + 1);
        // One weaker run is enough to list the level: nine runs with 3 stars and one with 2
        // average 2.9.
        if (Perfect(level).stars < 3.0) notThree += " " + name;
        if (Perfect(level).longestSeconds > LongestPerfectLevel) tooLong += " " + name;
        for (const SkillSummary& skill : level.skills) {
            // The blanks on both sides keep level 1 from being found inside 11, and the search
            // lists a level once even when several skills have unfinished runs.
            if (skill.unfinished > 0 && unfinished.find(" " + name + " ") == std::string::npos) {
                unfinished += " " + name + " ";
            }
        }
        // The first level has nothing to compare with, and a breather may be easy. Breathers still
        // count in the average for the levels after them.
        if (i == 0 || level.breather) continue;
        // Up to three levels back: position 1 looks at 0 alone, position 5 at 2, 3 and 4. Careless
        // averages of 2.0, 1.8 and 1.6 there make 1.8, and the level is listed once it beats that
        // by more than LargestEasing.
        const std::size_t from = i >= 3 ? i - 3 : 0;
        double before = 0.0;
        for (std::size_t j = from; j < i; ++j) before += Careless(levels[j]).stars;
        before /= static_cast<double>(i - from);
        if (Careless(level).stars > before + LargestEasing) easier += " " + name;
    }
    const auto harderForCareless = [](const LevelSummary& a, const LevelSummary& b) {
        return Careless(a).stars < Careless(b).stars;
    };
    const auto hardest = std::min_element(levels.begin(), levels.end(), harderForCareless);
    const auto verdict = [](const std::string& failing) { return failing.empty() ? std::string() : ":" + failing; };

    checks.push_back({"the perfect bot gets 3 stars on every level" + verdict(notThree), notThree.empty()});
    checks.push_back({fmt::format("every level ends within {:g} s at the perfect bot's pace", LongestPerfectLevel) +
                          verdict(tooLong),
                      tooLong.empty()});
    checks.push_back({fmt::format("the careless swiper gets 3 stars on level {} (average {:.2f})",
                                  levels.front().levelIndex + 1, Careless(levels.front()).stars),
                      Careless(levels.front()).stars >= 3.0});
    // Passes from 0.75 to 1.25 stars, so a hardest level that is too hard fails just as one that
    // is too easy.
    checks.push_back({fmt::format("the careless swiper's hardest level, {}, is about 1 star (average {:.2f})",
                                  hardest->levelIndex + 1, Careless(*hardest).stars),
                      std::abs(Careless(*hardest).stars - 1.0) <= 0.25});
    checks.push_back({fmt::format("no unmarked level is more than {:g} stars easier for the careless swiper than the "
                                  "three before it",
                                  LargestEasing) +
                          verdict(easier),
                      easier.empty()});
    checks.push_back({"every run ended" + verdict(unfinished), unfinished.empty()});
    return checks;
}

// One row per result, in their given order. The values are numbers and skill names without commas,
// so nothing is quoted; the header must keep the order of the arguments.
std::string RunsCsv(const std::vector<BalanceRunResult>& results) {
    std::string csv = "level,skill,run,seed,enemies,kills,through,stars,shots,seconds,finished\n";
    for (const BalanceRunResult& r : results) {
        csv += fmt::format("{},{},{},{},{},{},{},{},{},{:.3f},{}\n", r.job.levelIndex + 1, BotSkillName(r.job.skill),
                           r.job.run + 1, r.job.seed, r.enemies, r.kills, r.through, r.stars, r.shots, r.seconds,
                           r.finished ? 1 : 0);
    }
    return csv;
}

// One row per level and skill, so 30 levels make 90 rows. A skill without runs still gets its row,
// with 0 in the runs column.
std::string LevelsCsv(const std::vector<LevelSummary>& levels) {
    std::string csv = "level,breather,enemies,skill,runs,stars,through,seconds,longest_seconds,shots\n";
    for (const LevelSummary& level : levels) {
        for (std::size_t s = 0; s < SkillCount; ++s) {
            const SkillSummary& skill = level.skills[s];
            csv += fmt::format("{},{},{},{},{},{:.3f},{:.3f},{:.3f},{:.3f},{:.2f}\n", level.levelIndex + 1,
                               level.breather ? 1 : 0, level.enemies, BotSkillName(AllBotSkills[s]), skill.runs,
                               skill.stars, skill.through, skill.seconds, skill.longestSeconds, skill.shots);
        }
    }
    return csv;
}

// Entries 0 to 3 of statLevels are fire rate, range, power and income here, the same order as
// F/R/P/I in the HTML table.
std::string EconomyCsv(const std::vector<LevelSummary>& levels) {
    std::string csv =
        "level,skill,runs,attempts,spent,earned,money,fire_rate_level,range_level,power_level,income_level\n";
    for (const LevelSummary& level : levels) {
        for (std::size_t s = 0; s < SkillCount; ++s) {
            const SkillSummary& skill = level.skills[s];
            csv += fmt::format("{},{},{},{:.3f},{:.1f},{:.1f},{:.1f},{:.2f},{:.2f},{:.2f},{:.2f}\n", level.levelIndex + 1,
                               BotSkillName(AllBotSkills[s]), skill.runs, skill.attempts, skill.spent, skill.earned,
                               skill.money, skill.statLevels[0], skill.statLevels[1], skill.statLevels[2],
                               skill.statLevels[3]);
        }
    }
    return csv;
}

// Earned and spent share one scale. A largest value of 1234 gives 246.8 for a fifth, rounded up to
// steps of 250, and a top of 1250; with no money at all, step and top are both 50.
std::string MoneyChartSvg(const std::vector<LevelSummary>& levels) {
    double most = 0.0;
    for (const LevelSummary& level : levels) {
        for (const SkillSummary& skill : level.skills) most = std::max({most, skill.earned, skill.spent});
    }
    const double step = RoundUp(most / 5.0, 50.0);
    std::vector<Series> series = PerSkill(levels, [](const SkillSummary& s) { return s.earned; });
    for (Series& line : series) line.name += " earned";
    // What the shop took, in lighter lines of the same colours.
    std::vector<Series> spent = PerSkill(levels, [](const SkillSummary& s) { return s.spent; });
    for (Series& line : spent) {
        line.name += " spent";
        // Two more hex digits are the opacity: #2f7d32 becomes #2f7d3280, about half see-through.
        line.colour += "80";
        // Appended behind the earned lines, and so drawn beneath them by LineChart.
        series.push_back(std::move(line));
    }
    return LineChart({"Money earned after and spent before each level", "money", RoundUp(most, step), step,
                      std::nullopt, ""},
                     levels, series);
}

std::string StarsChartSvg(const std::vector<LevelSummary>& levels) {
    return LineChart({"Average stars per level", "stars", 3.0, 0.5, std::nullopt, ""}, levels,
                     PerSkill(levels, [](const SkillSummary& s) { return s.stars; }));
}

std::string ThroughChartSvg(const std::vector<LevelSummary>& levels) {
    double most = 0.0;
    for (const LevelSummary& level : levels) {
        for (const SkillSummary& skill : level.skills) most = std::max(most, skill.through);
    }
    // Coarser steps for larger numbers: 6.2 gives steps of 1 up to 7, 14 gives steps of 5 up to
    // 15, and 23 gives steps of 10 up to 30.
    const double step = most > 20.0 ? 10.0 : most > 8.0 ? 5.0 : 1.0;
    return LineChart({"Average enemies through per level", "enemies through", RoundUp(most, step), step,
                      std::nullopt, ""},
                     levels, PerSkill(levels, [](const SkillSummary& s) { return s.through; }));
}

std::string LengthChartSvg(const std::vector<LevelSummary>& levels) {
    // Starting from the limit keeps the dashed line inside the plot even when all levels are
    // short. If the largest is 62, the top is 67 rounded up to 70.
    double most = LongestPerfectLevel;
    for (const LevelSummary& level : levels) {
        for (const SkillSummary& skill : level.skills) most = std::max(most, skill.seconds);
    }
    // The lines are averages, while CheckCurve tests the longest single run, so that check can
    // fail with the perfect bot's line below the limit.
    return LineChart({"Average level length", "seconds", RoundUp(most + 5.0, 10.0), 10.0, LongestPerfectLevel,
                      fmt::format("{:g} s", LongestPerfectLevel)},
                     levels, PerSkill(levels, [](const SkillSummary& s) { return s.seconds; }));
}

// Builds the whole page as one string with the charts inlined, so only the CSV links depend on the
// files beside it. The check texts go in unescaped and must hold no markup.
std::string ReportHtml(const std::vector<LevelSummary>& levels, const std::vector<BalanceCheck>& checks,
                       int runsPerSkill, std::uint32_t seed, bool economy) {
    std::string html = fmt::format(
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>brackwall balance report</title>\n"
        "<style>\nbody {{ font-family: sans-serif; margin: 24px; color: #222; }}\n"
        "table {{ border-collapse: collapse; font-size: 13px; }}\n"
        "td, th {{ border: 1px solid #ccc; padding: 3px 8px; text-align: right; }}\n"
        "tr.breather {{ background: #e3f0fb; }}\n.pass {{ color: #2f7d32; }}\n.fail {{ color: #b00020; }}\n"
        "svg {{ display: block; margin: 12px 0; }}\n</style>\n</head>\n<body>\n"
        "<h1>Balance report</h1>\n<p>{} levels, each played {} times by each bot, base seed {}. Bots swipe through "
        "the game's touch input: <b>perfect</b> swipes the moment the game takes one, at the most urgent lane; "
        "<b>human</b> reacts in 0.25 to 0.45 s and aims at the nearest enemy; <b>careless</b> swipes a random side "
        "at a human pace, about one swipe in five too short to count. Every run is in "
        "<a href=\"runs.csv\">runs.csv</a>, the averages in <a href=\"levels.csv\">levels.csv</a>.</p>\n"
        "<h2>Checks</h2>\n<ul>\n",
        levels.size(), runsPerSkill, seed);
    for (const BalanceCheck& check : checks) {
        html += fmt::format("<li class=\"{}\">{} {}</li>\n", check.passed ? "pass" : "fail",
                            check.passed ? "&#10003;" : "&#10007;", check.text);
    }
    html += "</ul>\n<h2>Charts</h2>\n";
    html += StarsChartSvg(levels) + ThroughChartSvg(levels) + LengthChartSvg(levels);
    html += "<h2>Levels</h2>\n<table>\n<tr><th rowspan=\"2\">level</th><th rowspan=\"2\">enemies</th>";
    // The colspan has to match the cells each skill adds per row: three here, four in the economy
    // table.
    for (BotSkill skill : AllBotSkills) html += fmt::format("<th colspan=\"3\">{}</th>", BotSkillName(skill));
    html += "</tr>\n<tr>";
    for (std::size_t s = 0; s < SkillCount; ++s) html += "<th>stars</th><th>through</th><th>seconds</th>";
    html += "</tr>\n";
    for (const LevelSummary& level : levels) {
        html += fmt::format("<tr{}><td>{}{}</td><td>{}</td>", level.breather ? " class=\"breather\"" : "",
                            level.levelIndex + 1, level.breather ? " (breather)" : "", level.enemies);
        for (const SkillSummary& skill : level.skills) {
            html += fmt::format("<td>{:.2f}</td><td>{:.2f}</td><td>{:.1f}</td>", skill.stars, skill.through,
                                skill.seconds);
        }
        html += "</tr>\n";
    }
    html += "</table>\n";
    // The link to economy.csv needs this condition, as WriteBalanceReport writes that file under
    // the same flag.
    if (economy) {
        html += "<h2>Economy</h2>\n<p>Each bot played the levels one after another from a fresh start, with the "
                "upgrade economy: a level without a star is played again, the shop before each level buys what the "
                "money covers, the result screen pays the level's money (no ads in these runs: no milestone "
                "benefits, the plain amount). Per level: tries, money spent before it and earned after it, and "
                "the stat levels it was played with. Also in <a href=\"economy.csv\">economy.csv</a>.</p>\n";
        html += MoneyChartSvg(levels);
        html += "<table>\n<tr><th rowspan=\"2\">level</th>";
        for (BotSkill skill : AllBotSkills) html += fmt::format("<th colspan=\"4\">{}</th>", BotSkillName(skill));
        html += "</tr>\n<tr>";
        for (std::size_t s = 0; s < SkillCount; ++s) html += "<th>tries</th><th>spent</th><th>earned</th><th>F/R/P/I</th>";
        html += "</tr>\n";
        for (const LevelSummary& level : levels) {
            html += fmt::format("<tr><td>{}</td>", level.levelIndex + 1);
            for (const SkillSummary& skill : level.skills) {
                html += fmt::format("<td>{:.2f}</td><td>{:.0f}</td><td>{:.0f}</td><td>{:.1f}/{:.1f}/{:.1f}/{:.1f}</td>",
                                    skill.attempts, skill.spent, skill.earned, skill.statLevels[0],
                                    skill.statLevels[1], skill.statLevels[2], skill.statLevels[3]);
            }
            html += "</tr>\n";
        }
        html += "</table>\n";
    }
    html += "</body>\n</html>\n";
    return html;
}

// Stops at the first file that fails; those written before it stay in the folder. `error` may be
// null, and is set only on failure.
bool WriteBalanceReport(const std::filesystem::path& folder, const std::vector<BalanceRunResult>& results,
                        const std::vector<LevelSummary>& levels, const std::vector<BalanceCheck>& checks,
                        int runsPerSkill, std::uint32_t seed, bool economy, std::string* error) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        if (error) *error = fmt::format("cannot make the report folder {}: {}", folder.string(), made.message());
        return false;
    }
    std::vector<std::pair<const char*, std::string>> files = {
        {"index.html", ReportHtml(levels, checks, runsPerSkill, seed, economy)},
        {"runs.csv", RunsCsv(results)},
        {"levels.csv", LevelsCsv(levels)},
        {"stars.svg", StarsChartSvg(levels)},
    };
    if (economy) files.emplace_back("economy.csv", EconomyCsv(levels));
    for (const auto& [name, text] : files) {
        if (!Engine::WriteTextFileAtomically(folder / name, text)) {
            if (error) *error = fmt::format("cannot write {}", (folder / name).string());
            return false;
        }
    }
    return true;
}

}  // namespace App

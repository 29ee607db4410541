/*
 * Plays a batch of bot runs in forked worker processes and turns their results into a printed
 * summary and a report folder. RunBalance turns down a batch too big for memory, then expands the
 * options into a job list whose order fixes where each result lands. Workers take job indices from
 * an atomic counter in shared memory and write to slots reserved for that job, so they need no
 * lock. The parent polls the finished count, reaps the workers, copies the results out before
 * unmapping, and hands them to the summary, the checks and the report writer.
 */
#include "App/BalanceCommand.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <thread>
#include <type_traits>

#include <fmt/format.h>

#include "App/BalanceReport.h"
#include "App/ExitCode.h"
#include "Engine/Storage/Assets.h"
#include "Game/Data/GameParameter.h"

namespace App {

namespace {

// Only raw bytes cross between the processes: a std::string member, say, would hold a pointer into
// a worker's private heap, meaningless in the parent.
static_assert(std::is_trivially_copyable_v<BalanceRunResult>, "results are copied through shared memory");
// An atomic that needs a lock may keep it outside the object, where each process would lock its
// own copy.
static_assert(std::atomic<std::int64_t>::is_always_lock_free, "the job counters are shared between processes");

// The memory the workers and this process share: the next job to take, the number done, and
// slots for each job's results, in the order of the jobs.
struct SharedRuns {
    // Ends above the number of jobs, as each worker adds one more before it stops: 10 jobs and 4
    // workers leave it at 14.
    std::atomic<std::int64_t> next{0};
    // Counts jobs, not results: a campaign adds one however many levels it played.
    std::atomic<std::int64_t> done{0};

    BalanceRunResult* Results() { return reinterpret_cast<BalanceRunResult*>(this + 1); }
    static std::size_t Bytes(std::size_t results) { return sizeof(SharedRuns) + results * sizeof(BalanceRunResult); }
};

// Where each job's results start among all the results; the last entry is their number.
std::vector<std::size_t> ResultOffsets(const std::vector<BalanceJob>& jobs) {
    // Jobs with 1, 1 and 30 results give 0, 1, 2, 32: the third job owns slots 2 to 31, and 32
    // sizes the mapping.
    std::vector<std::size_t> offsets{0};
    for (const BalanceJob& job : jobs) offsets.push_back(offsets.back() + static_cast<std::size_t>(job.ResultCount()));
    return offsets;
}
// The first slot lies sizeof(SharedRuns) bytes past the page-aligned start of the mapping, so this
// keeps it aligned.
static_assert(sizeof(SharedRuns) % alignof(BalanceRunResult) == 0);

// A worker: takes jobs until there are none left, in a temporary data directory of its own.
[[noreturn]] void Work(const std::vector<BalanceJob>& jobs, const Game::Data::GameParameter& design,
                       const std::vector<std::size_t>& offsets, SharedRuns& shared) {
    int status = 0;
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::string folder = ((error ? std::filesystem::path("/tmp") : base) / "brackwall-balance-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) ::_exit(4);
    // An exception must not leave this function: the child would carry on in its copy of the
    // parent's call stack.
    try {
        for (;;) {
            // Hands each index to one worker alone; a worker with short jobs simply comes back
            // sooner.
            const std::int64_t index = shared.next.fetch_add(1);
            if (index >= static_cast<std::int64_t>(jobs.size())) break;
            const BalanceJob& job = jobs[static_cast<std::size_t>(index)];
            BalanceRunResult* slots = shared.Results() + offsets[static_cast<std::size_t>(index)];
            if (job.campaignLevels > 0) {
                const std::vector<BalanceRunResult> rows = PlayBalanceCampaign(job, design, folder);
                std::copy(rows.begin(), rows.end(), slots);
            } else {
                *slots = PlayBalanceRun(job, design, folder);
            }
            // Comes after the results are stored, so a job counted as done has its slots filled.
            shared.done.fetch_add(1);
        }
    } catch (const std::exception& exception) {
        std::fprintf(stderr, "A balance run failed: %s\n", exception.what());
        status = 3;
    } catch (...) {
        status = 3;
    }
    std::filesystem::remove_all(folder, error);
    // Straight out: the parent's objects (open files, the test framework, static state) are the
    // parent's to close.
    ::_exit(status);
}

// What one run holds in memory from its start to the report: its job, its result in the shared
// memory and again in this process's copy, and its line of runs.csv (with the room the text
// takes as it grows).
constexpr std::uint64_t BytesPerRun = sizeof(BalanceJob) + 2 * sizeof(BalanceRunResult) + 128;

// The memory the runs may take: half of the machine's.
std::uint64_t MemoryForRuns() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a value it cannot tell; the largest number then means no limit.
    if (pages <= 0 || pageSize <= 0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(pages) / 2 * static_cast<std::uint64_t>(pageSize);
}

std::string Gigabytes(std::uint64_t bytes) { return fmt::format("{:.1f} GB", static_cast<double>(bytes) / 1e9); }

// The leading carriage return moves back to the start of the line, so each bar overwrites the
// last. 30 of 120 runs fill 30 * 40 / 120 = 10 of the 40 places. `done` must not exceed `total`,
// or the unsigned Width - filled wraps around.
std::string ProgressBar(std::size_t done, std::size_t total, double seconds) {
    constexpr std::size_t Width = 40;
    const std::size_t filled = total == 0 ? Width : done * Width / total;
    return fmt::format("\r[{}{}] {}/{} runs, {:.0f} s", std::string(filled, '#'), std::string(Width - filled, '.'),
                       done, total, seconds);
}

}  // namespace

// Zero or less asks for all levels; 50 asked of 30 gives 30.
std::int32_t BalanceLevels(const BalanceOptions& options, const Game::Data::GameParameter& design) {
    const std::int32_t levelCount = design.LevelCount();
    return options.levels > 0 ? std::min(options.levels, levelCount) : levelCount;
}

std::optional<std::string> TooManyRuns(const BalanceOptions& options, const Game::Data::GameParameter& design) {
    const std::uint64_t levelsAndSkills =
        static_cast<std::uint64_t>(BalanceLevels(options, design)) * std::size(AllBotSkills);
    const std::uint64_t runs = levelsAndSkills * static_cast<std::uint64_t>(std::max(0, options.runs));
    const std::uint64_t memory = MemoryForRuns();
    // Dividing the memory avoids the overflow that multiplying the runs could cause. Zero runs
    // return first, which also keeps levelsAndSkills from being zero in the message's division:
    // with room for 9000 runs, 30 levels and 3 skills, it names 9000 / 90 = 100.
    if (runs == 0 || runs <= memory / BytesPerRun) return std::nullopt;
    return fmt::format("brackwall balance: {} runs would hold about {} in memory, more than the {} the runs may take "
                       "here; --runs {} at most",
                       runs, Gigabytes(runs * BytesPerRun), Gigabytes(memory), memory / BytesPerRun / levelsAndSkills);
}

std::vector<BalanceJob> BalanceJobs(const BalanceOptions& options, const Game::Data::GameParameter& design) {
    const std::int32_t levels = BalanceLevels(options, design);
    std::vector<BalanceJob> jobs;
    if (options.economy) {
        for (BotSkill skill : AllBotSkills) {
            for (std::int32_t run = 0; run < options.runs; ++run) {
                // One job plays all the levels in turn. The seed is drawn with level -1, which no
                // single-level job uses.
                jobs.push_back({0, skill, run, BalanceSeed(options.seed, -1, skill, run), levels});
            }
        }
        return jobs;
    }
    for (std::int32_t level = 0; level < levels; ++level) {
        for (BotSkill skill : AllBotSkills) {
            for (std::int32_t run = 0; run < options.runs; ++run) {
                jobs.push_back({level, skill, run, BalanceSeed(options.seed, level, skill, run)});
            }
        }
    }
    return jobs;
}

// All or nothing: results are returned only when every worker exited with 0 and each job was
// counted. An empty job list also returns nothing, without a message.
std::vector<BalanceRunResult> PlayBalanceJobs(const std::vector<BalanceJob>& jobs,
                                              const Game::Data::GameParameter& design, int workers,
                                              std::ostream& errors,
                                              const std::function<void(std::size_t)>& onDone) {
    if (jobs.empty()) return {};
    const std::vector<std::size_t> offsets = ResultOffsets(jobs);
    const std::size_t bytes = SharedRuns::Bytes(offsets.back());
    // MAP_SHARED lets the parent see what the children write; a private mapping would give each
    // process its own copy. It has to exist, with its counters constructed, before the first fork.
    void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        errors << "Cannot share memory with the workers: " << std::strerror(errno) << "\n";
        return {};
    }
    auto* shared = new (memory) SharedRuns();

    // More workers than jobs would find nothing to do: 16 asked for 3 jobs gives 3. The early
    // return for no jobs keeps the upper bound at 1 or more.
    workers = std::clamp(workers, 1, static_cast<int>(jobs.size()));
    std::vector<pid_t> children;
    bool failed = false;
    for (int i = 0; i < workers; ++i) {
        const pid_t child = ::fork();
        // The child has copies of the jobs and the design from the fork itself, and never goes on
        // with this loop because Work does not return.
        if (child == 0) Work(jobs, design, offsets, *shared);
        if (child < 0) {
            errors << "Cannot start a worker: " << std::strerror(errno) << "\n";
            // The workers already started are still waited for below, but their results are
            // dropped.
            failed = true;
            break;
        }
        children.push_back(child);
    }

    std::size_t running = children.size();
    while (running > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (onDone) onDone(static_cast<std::size_t>(shared->done.load()));
        for (pid_t& child : children) {
            // Reaped children are set to 0, and waitpid would take 0 to mean any child of the
            // process group.
            if (child <= 0) continue;
            int status = 0;
            const pid_t ended = ::waitpid(child, &status, WNOHANG);
            if (ended == 0) continue;
            if (ended < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                errors << "A balance worker failed ("
                       << (ended > 0 && WIFSIGNALED(status) ? fmt::format("signal {}", WTERMSIG(status))
                                                             : fmt::format("status {}", WEXITSTATUS(status)))
                       << ")\n";
                failed = true;
            }
            child = 0;
            --running;
        }
    }

    std::vector<BalanceRunResult> results;
    if (!failed && shared->done.load() == static_cast<std::int64_t>(jobs.size())) {
        results.assign(shared->Results(), shared->Results() + offsets.back());
    } else if (!failed) {
        errors << "The balance workers ended with runs left undone\n";
    }
    // Placement new needs the destructor called by hand; nothing may point into the mapping after
    // this.
    shared->~SharedRuns();
    ::munmap(memory, bytes);
    return results;
}

std::vector<bool> ReadBreathers(const Game::Data::GameParameter& design) {
    std::vector<bool> breathers;
    for (std::int32_t level = 0; level < design.LevelCount(); ++level) {
        breathers.push_back(design.GetLevelData(level).IsBreather());
    }
    return breathers;
}

int RunBalance(const BalanceOptions& options, const Game::Data::GameParameter& design, std::ostream& out,
               std::ostream& errors) {
    if (const std::optional<std::string> tooMany = TooManyRuns(options, design)) {
        errors << *tooMany << "\n";
        return UsageOrFileError;
    }
    const std::vector<BalanceJob> jobs = BalanceJobs(options, design);
    // hardware_concurrency may return 0 when the number is unknown.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int workers = options.jobs > 0 ? options.jobs : cores;
    const auto started = std::chrono::steady_clock::now();
    const auto elapsed = [&started] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    const bool drawBar = options.progress && ::isatty(STDERR_FILENO) == 1;
    std::function<void(std::size_t)> onDone;
    if (drawBar) {
        onDone = [&](std::size_t done) { errors << ProgressBar(done, jobs.size(), elapsed()) << std::flush; };
    }
    if (options.economy) {
        out << fmt::format("Playing {} campaigns of {} levels with the economy ({} skills x {} runs) on {} workers\n",
                           jobs.size(), jobs.empty() ? 0 : jobs.front().campaignLevels, std::size(AllBotSkills),
                           options.runs, workers);
    } else {
        // The level count is worked back from the jobs: 900 / 3 skills / 10 runs = 30.
        out << fmt::format("Playing {} runs ({} levels x {} skills x {} runs) on {} workers\n", jobs.size(),
                           jobs.size() / std::size(AllBotSkills) / static_cast<std::size_t>(std::max(1, options.runs)),
                           std::size(AllBotSkills), options.runs, workers);
    }
    out << std::flush;
    const std::vector<BalanceRunResult> results = PlayBalanceJobs(jobs, design, workers, errors, onDone);
    // The last poll may have seen fewer jobs than were finished, so the full bar is drawn here;
    // the newline lets later text start on a line of its own.
    if (drawBar) errors << ProgressBar(results.empty() ? 0 : jobs.size(), jobs.size(), elapsed()) << "\n";
    if (results.empty()) return RunFailed;

    const std::vector<LevelSummary> levels = Summarize(results, ReadBreathers(design));
    const std::vector<BalanceCheck> checks = CheckCurve(levels);
    for (const LevelSummary& level : levels) {
        std::string line =
            fmt::format("level {:2}{}:", level.levelIndex + 1, level.breather ? " (breather)" : "           ");
        for (std::size_t s = 0; s < std::size(AllBotSkills); ++s) {
            const SkillSummary& skill = level.skills[s];
            line += fmt::format("  {} {:.2f} stars, {:.1f} through, {:.1f} s", BotSkillName(AllBotSkills[s]),
                                skill.stars, skill.through, skill.seconds);
            if (options.economy) {
                line += fmt::format(" ({:.1f} tries, +{:.0f} -{:.0f})", skill.attempts, skill.earned, skill.spent);
            }
        }
        out << line << "\n";
    }
    for (const BalanceCheck& check : checks) out << (check.passed ? "ok    " : "FAILED") << "  " << check.text << "\n";

    std::string error;
    // Written after the summary is printed, so a failed write still leaves the numbers on `out`.
    if (!WriteBalanceReport(options.reportDir, results, levels, checks, options.runs, options.seed, options.economy,
                            &error)) {
        errors << "Cannot write the balance report: " << error << "\n";
        return UsageOrFileError;
    }
    out << fmt::format("{} runs in {:.1f} s; report: {}\n", results.size(), elapsed(),
                       (std::filesystem::path(options.reportDir) / "index.html").string());
    return Success;
}

}  // namespace App

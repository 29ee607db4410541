#include "Engine/Storage/SettingsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Engine/Storage/DurableWrites.h"

namespace Engine {

namespace {

// How long to sleep between two looks at a busy file.
constexpr std::chrono::milliseconds kBusyPollInterval{5};
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)";
constexpr const char* kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

// Sleeps a little and returns true, or returns false at once when the deadline has passed.
bool PauseBeforeRetry(SettingsDeadline waitUntil) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= waitUntil) return false;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kBusyPollInterval, waitUntil - now));
    return true;
}

// SQLite's busy handler: keep waiting for a lock until the connection's deadline.
int WaitWhileBusy(void* deadline, int /*attempts*/) {
    return PauseBeforeRetry(*static_cast<const SettingsDeadline*>(deadline)) ? 1 : 0;
}

// What a failed SQLite call says about the file.
SettingsFileStatus StatusOf(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_PROTOCOL:  // a race on a WAL file's locks, tried again like a lock
            return SettingsFileStatus::Busy;
        // The file could not be reached, or the system ran short: the file itself may be fine.
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_IOERR:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_NOLFS:
        case SQLITE_INTERRUPT:
            return SettingsFileStatus::Unreadable;
        // Anything else is SQLite's verdict on what the file holds: damaged, not a database, or
        // a settings table that is not ours (our fixed queries fail only on such a file).
        default:
            return SettingsFileStatus::Damaged;
    }
}

bool IsBusy(int code) { return StatusOf(code) == SettingsFileStatus::Busy; }

SettingsFileRead Failure(SettingsFileStatus status, std::string reason) { return {status, {}, std::move(reason)}; }

int Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// An open SQLite connection, closed when it goes out of scope. It waits for other connections'
// locks until its deadline, across all of its statements.
class Connection {
public:
    Connection(const std::filesystem::path& file, int flags, SettingsDeadline waitUntil) : _waitUntil(waitUntil) {
        _openResult = sqlite3_open_v2(file.c_str(), &_db, flags, nullptr);
        if (_openResult == SQLITE_OK) sqlite3_busy_handler(_db, WaitWhileBusy, &_waitUntil);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close(_db); }

    bool IsOpen() const { return _openResult == SQLITE_OK; }
    int OpenResult() const { return _openResult; }
    sqlite3* Get() const { return _db; }
    std::string LastError() const { return _db ? sqlite3_errmsg(_db) : sqlite3_errstr(_openResult); }

private:
    sqlite3* _db = nullptr;
    int _openResult = SQLITE_ERROR;
    SettingsDeadline _waitUntil;
};

// A prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { _prepareResult = sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(_statement); }

    bool IsPrepared() const { return _prepareResult == SQLITE_OK; }
    sqlite3_stmt* Get() const { return _statement; }
    // SQLITE_ROW, SQLITE_DONE or an error code; the preparation's error if it was not prepared.
    int Step() { return IsPrepared() ? sqlite3_step(_statement) : _prepareResult; }

    std::string_view Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(_statement, column));
        return text ? std::string_view(text, size) : std::string_view();
    }
    int ColumnType(int column) const { return sqlite3_column_type(_statement, column); }

private:
    sqlite3_stmt* _statement = nullptr;
    int _prepareResult = SQLITE_ERROR;
};

// The value of the current row, checked against its kind; nullopt when they do not match.
std::optional<SettingValue> ReadValue(const Statement& rows) {
    const std::string_view kind = rows.Text(1);
    const int type = rows.ColumnType(2);
    if (kind == "int" && type == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(rows.Get(), 2);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
        return SettingValue(static_cast<int>(value));
    }
    if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        // The store writes floats, infinities included. A NaN or a finite number beyond float's
        // range came from elsewhere and has no float to become.
        const double value = sqlite3_column_double(rows.Get(), 2);
        if (std::isnan(value)) return std::nullopt;
        if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
        return SettingValue(static_cast<float>(value));
    }
    if (kind == "string" && type == SQLITE_TEXT) return SettingValue(std::string(rows.Text(2)));
    return std::nullopt;
}

bool Exists(const std::filesystem::path& path) {
    // A name whose status cannot be read (too long, a folder that cannot be searched) counts as
    // free: a rename to it fails in the same way, so it never replaces anything.
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// A key as a log line shows it: a key can be as long as a setting's text.
std::string Shown(std::string_view key) {
    constexpr std::size_t kShownBytes = 64;
    return key.size() <= kShownBytes ? std::string(key) : fmt::format("{}...", key.substr(0, kShownBytes));
}

SettingsFileRead ReadOnce(const std::filesystem::path& file, SettingsDeadline waitUntil) {
    std::error_code statusError;
    const std::filesystem::file_type type = std::filesystem::status(file, statusError).type();
    if (type == std::filesystem::file_type::not_found) return {};
    if (type == std::filesystem::file_type::none) return Failure(SettingsFileStatus::Unreadable, statusError.message());
    if (type != std::filesystem::file_type::regular) return Failure(SettingsFileStatus::Damaged, "it is not a file");

    // Read-write, so that SQLite can roll back a transaction a crash left behind (SQLite falls
    // back to reading only when the file is write-protected).
    Connection connection(file, SQLITE_OPEN_READWRITE, waitUntil);
    if (!connection.IsOpen()) return Failure(StatusOf(connection.OpenResult()), connection.LastError());
    sqlite3* db = connection.Get();

    Statement check(db, "PRAGMA quick_check");
    if (const int result = check.Step(); result != SQLITE_ROW) return Failure(StatusOf(result), connection.LastError());
    if (check.Text(0) != "ok") return Failure(SettingsFileStatus::Damaged, std::string(check.Text(0)));

    // A file with no tables at all is an empty database (a first save that never got going).
    Statement count(db, "SELECT count(*) FROM sqlite_master");
    if (const int result = count.Step(); result != SQLITE_ROW) return Failure(StatusOf(result), connection.LastError());
    if (sqlite3_column_int64(count.Get(), 0) == 0) return {};

    Statement rows(db, "SELECT key, kind, value FROM settings");
    SettingsFileRead read;
    int result = SQLITE_ROW;
    while ((result = rows.Step()) == SQLITE_ROW) {
        std::optional<SettingValue> value = ReadValue(rows);
        if (rows.ColumnType(0) != SQLITE_TEXT || !value) {
            return Failure(SettingsFileStatus::Damaged,
                           fmt::format("setting '{}' of kind '{}' holds a value that does not fit", Shown(rows.Text(0)),
                                       rows.Text(1)));
        }
        read.values.insert_or_assign(std::string(rows.Text(0)), std::move(*value));
    }
    if (result != SQLITE_DONE) return Failure(StatusOf(result), connection.LastError());
    return read;
}

int BindValue(sqlite3_stmt* insert, const SettingValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        const int result = sqlite3_bind_text(insert, 2, "int", -1, SQLITE_STATIC);
        return result == SQLITE_OK ? sqlite3_bind_int(insert, 3, *number) : result;
    }
    if (const float* decimal = std::get_if<float>(&value)) {
        const int result = sqlite3_bind_text(insert, 2, "float", -1, SQLITE_STATIC);
        return result == SQLITE_OK ? sqlite3_bind_double(insert, 3, *decimal) : result;
    }
    // The caller has checked the text against the length limit, so its size fits an int.
    const std::string& text = std::get<std::string>(value);
    const int result = sqlite3_bind_text(insert, 2, "string", -1, SQLITE_STATIC);
    return result == SQLITE_OK
               ? sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT)
               : result;
}

int InsertAll(sqlite3* db, const SettingValues& values, std::string& error) {
    Statement insert(db, "INSERT INTO settings (key, kind, value) VALUES (?, ?, ?)");
    if (!insert.IsPrepared()) {
        error = sqlite3_errmsg(db);
        return insert.Step();
    }
    const int limit = sqlite3_limit(db, SQLITE_LIMIT_LENGTH, -1);
    for (const auto& [key, value] : values) {
        const std::string* text = std::get_if<std::string>(&value);
        const std::size_t longest = std::max(key.size(), text ? text->size() : 0);
        if (!FitsLengthLimit(longest, limit)) {
            error = fmt::format("setting '{}' is {} bytes long, more than the {} a setting may have", Shown(key),
                                longest, limit);
            return SQLITE_TOOBIG;
        }
        sqlite3_reset(insert.Get());
        sqlite3_clear_bindings(insert.Get());
        int result = sqlite3_bind_text(insert.Get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (result == SQLITE_OK) result = BindValue(insert.Get(), value);
        if (result == SQLITE_OK) result = insert.Step();
        if (result != SQLITE_DONE) {
            error = fmt::format("setting '{}': {}", Shown(key), sqlite3_errmsg(db));
            return result;
        }
    }
    return SQLITE_OK;
}

// SQLITE_OK, or the code of the step that failed after rolling the transaction back.
int WriteInTransaction(sqlite3* db, const SettingValues& values, std::string& error) {
    int result = Execute(db, "BEGIN IMMEDIATE");
    if (result != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return result;
    }
    result = Execute(db, kCreateTable);
    if (result == SQLITE_OK) result = Execute(db, "DELETE FROM settings");
    if (result != SQLITE_OK) error = sqlite3_errmsg(db);
    if (result == SQLITE_OK) result = InsertAll(db, values, error);
    if (result == SQLITE_OK) {
        result = Execute(db, "COMMIT");
        if (result != SQLITE_OK) error = sqlite3_errmsg(db);
    }
    if (result != SQLITE_OK) {
        Execute(db, "ROLLBACK");
        return result;
    }
    KeepDataFolderWrites();
    return result;
}

int WriteOnce(const std::filesystem::path& file, const SettingValues& values, SettingsDeadline waitUntil,
              std::string& error) {
    Connection connection(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, waitUntil);
    if (!connection.IsOpen()) {
        error = connection.LastError();
        return connection.OpenResult();
    }
    return WriteInTransaction(connection.Get(), values, error);
}

}  // namespace

bool FitsLengthLimit(std::size_t bytes, int limit) { return limit >= 0 && bytes <= static_cast<std::size_t>(limit); }

SettingsFileRead ReadSettingsDatabase(const std::filesystem::path& file, SettingsDeadline waitUntil) {
    // SQLite waits for a busy file itself; a lock it does not wait for (SQLITE_LOCKED, or a busy
    // file it gives up on at once) is waited for here.
    SettingsFileRead read = ReadOnce(file, waitUntil);
    while (read.status == SettingsFileStatus::Busy && PauseBeforeRetry(waitUntil)) read = ReadOnce(file, waitUntil);
    return read;
}

bool WriteSettingsDatabase(const std::filesystem::path& file, const SettingValues& values, SettingsDeadline waitUntil,
                           std::string& error) {
    std::error_code folderError;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), folderError);
    if (folderError) {
        error = fmt::format("could not create its folder: {}", folderError.message());
        return false;
    }

    int result = WriteOnce(file, values, waitUntil, error);
    while (IsBusy(result) && PauseBeforeRetry(waitUntil)) result = WriteOnce(file, values, waitUntil, error);
    return result == SQLITE_OK;
}

bool WriteSettings(sqlite3* database, const SettingValues& values, std::string& error) {
    return WriteInTransaction(database, values, error) == SQLITE_OK;
}

std::optional<std::filesystem::path> SetAsideDamagedDatabase(const std::filesystem::path& file, std::string& error) {
    const auto isFree = [](const std::filesystem::path& name) {
        return !Exists(name) && std::none_of(std::begin(kJournalSuffixes), std::end(kJournalSuffixes),
                                             [&](const char* suffix) { return Exists(WithSuffix(name, suffix)); });
    };
    std::filesystem::path aside = WithSuffix(file, ".damaged");
    for (int number = 2; !isFree(aside); ++number) {
        aside = WithSuffix(file, fmt::format(".damaged.{}", number));
    }

    std::error_code renameError;
    std::filesystem::rename(file, aside, renameError);
    if (renameError) {
        error = renameError.message();
        return std::nullopt;
    }
    // A journal left beside the old file would otherwise be replayed into the next new database.
    for (const char* suffix : kJournalSuffixes) {
        const std::filesystem::path from = WithSuffix(file, suffix);
        if (!Exists(from)) continue;
        const std::filesystem::path to = WithSuffix(aside, suffix);
        std::filesystem::rename(from, to, renameError);
        if (renameError) {
            Log::Error(fmt::format("Settings journal '{}' could not be moved to '{}' ({}); it stays where it is",
                                   from.string(), to.string(), renameError.message()));
        }
    }
    return aside;
}

}  // namespace Engine

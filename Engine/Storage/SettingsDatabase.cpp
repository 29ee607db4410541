#include "Engine/Storage/SettingsDatabase.h"

#include <sqlite3.h>

#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace Engine {

namespace {

constexpr int kBusyTimeoutMilliseconds = 2000;
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)";

// An open SQLite connection, closed when it goes out of scope.
class Connection {
public:
    Connection(const std::filesystem::path& file, int flags) {
        _openResult = sqlite3_open_v2(file.c_str(), &_db, flags, nullptr);
        if (_openResult == SQLITE_OK) sqlite3_busy_timeout(_db, kBusyTimeoutMilliseconds);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close(_db); }

    bool IsOpen() const { return _openResult == SQLITE_OK; }
    sqlite3* Get() const { return _db; }
    std::string LastError() const { return _db ? sqlite3_errmsg(_db) : sqlite3_errstr(_openResult); }

    bool Execute(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* _db = nullptr;
    int _openResult = SQLITE_ERROR;
};

// A prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(const Connection& connection, const char* sql) {
        _prepared = sqlite3_prepare_v2(connection.Get(), sql, -1, &_statement, nullptr) == SQLITE_OK;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(_statement); }

    bool IsPrepared() const { return _prepared; }
    sqlite3_stmt* Get() const { return _statement; }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return sqlite3_step(_statement); }

    std::string_view Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(_statement, column));
        return text ? std::string_view(text, size) : std::string_view();
    }
    int ColumnType(int column) const { return sqlite3_column_type(_statement, column); }

private:
    sqlite3_stmt* _statement = nullptr;
    bool _prepared = false;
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
        return SettingValue(static_cast<float>(sqlite3_column_double(rows.Get(), 2)));
    }
    if (kind == "string" && type == SQLITE_TEXT) return SettingValue(std::string(rows.Text(2)));
    return std::nullopt;
}

// "ok", or what SQLite found wrong with the file.
std::string CheckIntegrity(Connection& connection) {
    Statement check(connection, "PRAGMA quick_check");
    if (!check.IsPrepared() || check.Step() != SQLITE_ROW) return connection.LastError();
    return std::string(check.Text(0));
}

bool HasNoTables(Connection& connection) {
    Statement count(connection, "SELECT count(*) FROM sqlite_master");
    return count.IsPrepared() && count.Step() == SQLITE_ROW && sqlite3_column_int64(count.Get(), 0) == 0;
}

bool BindValue(Statement& insert, const SettingValue& value) {
    sqlite3_stmt* statement = insert.Get();
    if (const int* number = std::get_if<int>(&value)) {
        return sqlite3_bind_text(statement, 2, "int", -1, SQLITE_STATIC) == SQLITE_OK &&
               sqlite3_bind_int(statement, 3, *number) == SQLITE_OK;
    }
    if (const float* decimal = std::get_if<float>(&value)) {
        return sqlite3_bind_text(statement, 2, "float", -1, SQLITE_STATIC) == SQLITE_OK &&
               sqlite3_bind_double(statement, 3, *decimal) == SQLITE_OK;
    }
    const std::string& text = std::get<std::string>(value);
    return sqlite3_bind_text(statement, 2, "string", -1, SQLITE_STATIC) == SQLITE_OK &&
           sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool InsertAll(Connection& connection, const SettingValues& values) {
    Statement insert(connection, "INSERT INTO settings (key, kind, value) VALUES (?, ?, ?)");
    if (!insert.IsPrepared()) return false;
    for (const auto& [key, value] : values) {
        sqlite3_reset(insert.Get());
        sqlite3_clear_bindings(insert.Get());
        const int keySize = static_cast<int>(key.size());
        const bool bound = sqlite3_bind_text(insert.Get(), 1, key.data(), keySize, SQLITE_TRANSIENT) == SQLITE_OK &&
                           BindValue(insert, value);
        if (!bound || insert.Step() != SQLITE_DONE) return false;
    }
    return true;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

}  // namespace

std::optional<SettingValues> ReadSettingsDatabase(const std::filesystem::path& file, std::string& damage) {
    if (!Exists(file)) return SettingValues{};

    // Read-write, so that SQLite can roll back a transaction a crash left behind.
    Connection connection(file, SQLITE_OPEN_READWRITE);
    if (!connection.IsOpen()) {
        damage = connection.LastError();
        return std::nullopt;
    }
    if (const std::string integrity = CheckIntegrity(connection); integrity != "ok") {
        damage = integrity;
        return std::nullopt;
    }
    // A file with no tables at all is an empty database (a first save that never got going).
    if (HasNoTables(connection)) return SettingValues{};

    Statement rows(connection, "SELECT key, kind, value FROM settings");
    if (!rows.IsPrepared()) {
        damage = connection.LastError();
        return std::nullopt;
    }
    SettingValues values;
    int result = SQLITE_ROW;
    while ((result = rows.Step()) == SQLITE_ROW) {
        std::optional<SettingValue> value = ReadValue(rows);
        if (rows.ColumnType(0) != SQLITE_TEXT || !value) {
            damage = fmt::format("setting '{}' of kind '{}' holds a value that does not fit", rows.Text(0),
                                 rows.Text(1));
            return std::nullopt;
        }
        values.insert_or_assign(std::string(rows.Text(0)), std::move(*value));
    }
    if (result != SQLITE_DONE) {
        damage = connection.LastError();
        return std::nullopt;
    }
    return values;
}

bool WriteSettingsDatabase(const std::filesystem::path& file, const SettingValues& values, std::string& error) {
    std::error_code folderError;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), folderError);
    if (folderError) {
        error = fmt::format("could not create its folder: {}", folderError.message());
        return false;
    }

    Connection connection(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!connection.IsOpen()) {
        error = connection.LastError();
        return false;
    }
    if (!connection.Execute("BEGIN IMMEDIATE")) {
        error = connection.LastError();
        return false;
    }
    const bool written = connection.Execute(kCreateTable) && connection.Execute("DELETE FROM settings") &&
                         InsertAll(connection, values) && connection.Execute("COMMIT");
    if (!written) {
        error = connection.LastError();
        connection.Execute("ROLLBACK");
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> SetAsideDamagedDatabase(const std::filesystem::path& file, std::string& error) {
    std::filesystem::path aside = WithSuffix(file, ".damaged");
    for (int number = 2; Exists(aside); ++number) {
        aside = WithSuffix(file, fmt::format(".damaged.{}", number));
    }

    std::error_code renameError;
    std::filesystem::rename(file, aside, renameError);
    if (renameError) {
        error = renameError.message();
        return std::nullopt;
    }
    // A journal left beside the old file would otherwise be replayed into the next new database.
    for (const char* companion : {"-journal", "-wal", "-shm"}) {
        const std::filesystem::path from = WithSuffix(file, companion);
        if (Exists(from)) std::filesystem::rename(from, WithSuffix(aside, companion), renameError);
    }
    return aside;
}

}  // namespace Engine

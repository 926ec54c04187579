#pragma once

#include "SqliteDB.h"

#include <QHash>
#include <QString>
#include <QStringList>

struct sqlite3;

#include <optional>
#include <vector>

// The program's own tables in the shop's file, beside the seven an earlier
// installation knows (which never change form). Their names start with
// "xssj_", in lower case ASCII; ids are integers and columns plain, with no
// engine-specific features, so the same tables can live on a database server.
// Every statement on them is here: this is the one place their SQL is written.
namespace OwnSchema {

// The version of the tables this program makes; a file holding a later one is never opened.
constexpr int kVersion = 4;
extern const char* const kPrefix; // "xssj_"

// The statements that bring the tables from version n - 1 to n, for n = 1 .. kVersion.
const std::vector<QStringList>& Steps();

// The tables of a version, in the order they are made, with the columns each
// has then: what a restore copies.
struct Table {
    QString name;
    QStringList columns;
};
std::vector<Table> TablesOf(int version);
// The indexes a version has.
QStringList IndexesOf(int version);

// The version of the own tables in a file another program may have made: 0
// when it has none, -1 when they cannot be read; program gets the version of
// the program that wrote them.
int VersionIn(sqlite3* db, QString* program = nullptr);

// Makes the own tables of the version in to (empty, for a rebuild) and copies
// every row of from's into them, ids kept; from holds that version. The next
// open upgrades them.
bool CopyInto(sqlite3* from, sqlite3* to, int version);

} // namespace OwnSchema

// One movement of a product's stock.
struct StockMove {
    qint64 id = 0;
    QString number;
    std::optional<double> change;    // none when not known (unlimited stock set or lifted)
    std::optional<double> after;     // none for unlimited stock, or once the product is gone
    QString at;                      // yyyy-MM-dd HH:mm:ss
    QString reason;                  // 销售, 退货, 修改商品, 外部修改 …
    std::optional<qint64> saleRowid; // the sales record it came from
};

// The stock the ledger last recorded for a product.
struct StockLevel {
    std::optional<double> stock; // none: unlimited
    qint64 lastMove = 0;
};

// A return's tie to the sales record it took back: both ends by storage id
// (rowid) and the fingerprint of the record's nine texts.
struct ReturnLink {
    qint64 id = 0;
    std::optional<qint64> returnRowid;
    QString returnPrint;
    std::optional<qint64> soldRowid; // none once the sold record is lost
    QString soldPrint;
    QString customer;
    QString number;
    double quantity = 0;  // taken back, above zero
    bool guessed = false; // linked at the upgrade where the remark fitted several records
};

class OwnTables {
public:
    explicit OwnTables(SqliteDB& db) : db_(db) {}

    // The version a file's own tables have: 0 when it has none, -1 when it
    // cannot be read.
    int FoundVersion();
    // Makes or upgrades the tables to kVersion, inside the caller's
    // transaction. Refused (false, nothing run) for a later version.
    enum class Migration { Current, Made, Upgraded, Newer, Failed };
    Migration Migrate(int foundVersion);
    QString ProgramThatWrote(); // the program version in the version table

    // Marks: small named integers the program keeps between runs.
    qint64 Mark(const char* name);
    bool SetMark(const char* name, qint64 value);

    // The stock ledger.
    std::optional<StockLevel> Level(const QString& number);
    QHash<QString, StockLevel> Levels();
    // Adds the movement and sets the product's level to its figure after;
    // move.id is set. hasLevel false: the caller knows the product has no
    // level yet (a new product), so none is looked for to replace.
    bool AddMove(StockMove& move, bool hasLevel = true);
    bool DropLevel(const QString& number);
    std::vector<StockMove> MovesOf(const QString& number);
    bool ClearStockLedger();
    // The movements keep their figures; the records they came from are gone.
    bool ForgetSaleSources();

    // Returns tied to their sold record.
    bool AddLink(ReturnLink& link);
    bool UpdateLink(const ReturnLink& link);
    bool DropLink(qint64 id);
    std::vector<ReturnLink> Links();
    double TakenBack(qint64 soldRowid);
    bool IsLinkedReturn(qint64 returnRowid);
    // A linked record was changed here: its fingerprint follows.
    bool Reprint(qint64 rowid, const QString& print);
    // A linked record was deleted here: links at either end go with it.
    bool DropLinksOf(qint64 rowid);
    bool ClearLinks();

private:
    SqliteDB& db_;
};

#!/usr/bin/env bash
# The writers' check on a small tree: what counts as a write, and each kind of fault it names.
set -uo pipefail
checker="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_writers.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work"/{db/shop,customers,rental,tests/customers,scripts}
cd "$work"
cat > db/shop/0001_tables.sql <<'SQL'
CREATE TABLE Customer (CustCd varchar PRIMARY KEY, CustNm varchar);
CREATE TABLE IF NOT EXISTS dbo.RentOrder (OrderID serial PRIMARY KEY);
-- A migration's own data step is no writer: it runs once, with the schema.
UPDATE Customer SET CustNm = trim(CustNm);
CREATE OR REPLACE FUNCTION sD_Order(p_id integer) RETURNS integer LANGUAGE plpgsql AS $fn$
BEGIN
    DELETE FROM dbo.RentOrder WHERE OrderID = p_id;  -- UPDATE Customer in a comment is none
    RETURN 1;
END $fn$;
SQL
cat > customers/CustomerStore.cpp <<'CPP'
// The card's save: "UPDATE Customer" in a comment is no write.
bool Save() {
    return ExecSQL(QStringLiteral("UPDATE Customer SET CustNm = ? "
                                  "WHERE CustCd = ?"));
}
CPP
cat > rental/Dynamic.cpp <<'CPP'
bool Pay(const QString& table) { return ExecSQL(QStringLiteral("INSERT INTO %1 (x) VALUES (?)").arg(table)); }
bool Count(const QString& table) { return ExecSQL(QStringLiteral("UPDATE ") + table + " SET n = n + 1"); }
CPP
cat > tests/customers/test_store.cpp <<'CPP'
void Fixture() { ExecSQL("DELETE FROM Customer"); }
CPP
cat > scripts/writers.txt <<'TXT'
# the fixture's writers
[Customer]
customers/CustomerStore.cpp   the card
[RentOrder]
db:sD_Order                   the list's delete
[*]
rental/Dynamic.cpp            a table of the caller's
TXT
check() { python3 "$checker" "$work"; }
expect() {  # expect NAME RC OUTPUT
    local out rc
    out=$(check)
    rc=$?
    if [ "$rc" = "$2" ] && [ "$out" = "$3" ]; then
        echo "ok   $1"
    else
        echo "FAIL $1 (rc $rc):"
        diff <(echo "$3") <(echo "$out")
        exit 1
    fi
}

expect "every write named" 0 ""

# A writer the file leaves out: a statement split over two literals, a database function, a
# table named in mixed case behind a schema; a test's own write stays out of it.
cat > rental/OrderWrite.cpp <<'CPP'
bool Register() { return ExecSQL("INSERT " "INTO Customer (CustCd) VALUES (?)"); }
bool Stamp() { return ExecSQL(R"(update dbo.rentORDER set OrderID = OrderID)"); }
bool Hold() { return OpenRs("SELECT 1 FROM RentOrder FOR UPDATE "); }
bool Named(const QString& t) { return ExecSQL("DELETE FROM " + t); }
CPP
cat >> db/shop/0001_tables.sql <<'SQL'
CREATE FUNCTION sU_Name(p text) RETURNS void LANGUAGE sql AS $$ UPDATE Customer SET CustNm = p $$;
SQL
expect "writers left out" 1 "rental/OrderWrite.cpp writes a table that the code names, and $work/scripts/writers.txt does not name it as a writer of it
db:su_name writes Customer, and $work/scripts/writers.txt does not name it as a writer of it
rental/OrderWrite.cpp writes Customer, and $work/scripts/writers.txt does not name it as a writer of it
rental/OrderWrite.cpp writes RentOrder, and $work/scripts/writers.txt does not name it as a writer of it"

cat >> scripts/writers.txt <<'TXT'
[Customer]
TXT
rm rental/OrderWrite.cpp
sed -i '$d' db/shop/0001_tables.sql
# A writer that no longer writes (a function dropped by a later file, in a room of db/shop/), a
# table the schema lacks, a section twice.
sed -i 's/UPDATE Customer SET CustNm = ? /SELECT CustNm FROM Customer /' customers/CustomerStore.cpp
mkdir -p db/shop/0001-0049
echo 'DROP FUNCTION IF EXISTS sD_Order(integer);' > db/shop/0001-0049/0002_drop.sql
cat >> scripts/writers.txt <<'TXT'
[Garage]
fleet/GarageStore.cpp
TXT
expect "stale lines of the file" 1 "$work/scripts/writers.txt:8: [Customer] stands twice
$work/scripts/writers.txt: [Garage] is no table of db/shop/
$work/scripts/writers.txt:3: customers/CustomerStore.cpp no longer writes [Customer]
$work/scripts/writers.txt:10: fleet/GarageStore.cpp no longer writes [Garage]
$work/scripts/writers.txt:5: db:sd_order no longer writes [RentOrder]"

# Each form of write, alone in a writer the file does not name: a statement a function builds as
# it runs, a merge, an upsert, an emptying, in a function of db/shop/ and in the C++ literals.
cat > scripts/writers.txt <<'TXT'
[Customer]
[RentOrder]
[*]
rental/Dynamic.cpp            a table of the caller's
TXT
rm -f db/shop/0001-0049/0002_drop.sql
sed -i 's/DELETE FROM dbo.RentOrder WHERE OrderID = p_id;/PERFORM p_id;/' db/shop/0001_tables.sql
expect "no writer but the dynamic one" 0 ""
fn() { printf 'CREATE FUNCTION f_form(p_t text) RETURNS void LANGUAGE plpgsql AS $$\nBEGIN\n    %b;\nEND $$;\n' "$1" \
           > db/shop/0001-0049/0003_form.sql; }
cpp() { printf 'bool Form() {\n    return ExecSQL(QStringLiteral("%s"));\n}\n' "$1" > rental/Form.cpp; }
clear_form() { rm -f db/shop/0001-0049/0003_form.sql rental/Form.cpp; }
failed=0
while IFS='@' read -r name kind text table; do
    clear_form
    "$kind" "$text"
    writer=$([ "$kind" = fn ] && echo db:f_form || echo rental/Form.cpp)
    IFS=, read -ra tables <<< "$table"
    expected=$(for t in "${tables[@]}"; do
        [ "$t" = "*" ] && t="a table that the code names"
        echo "$writer writes $t, and $work/scripts/writers.txt does not name it as a writer of it"
    done)
    out=$(check)
    if [ "$out" = "$expected" ]; then
        echo "ok   $name"
    else
        echo "FAIL $name:"
        diff <(echo "$expected") <(echo "$out")
        failed=$((failed + 1))
    fi
done <<'CASES'
format's %I, a literal argument@fn@EXECUTE format('UPDATE %I SET CustNm = $1', 'customer') USING p_t@Customer
format's %2$I, the argument by its place@fn@EXECUTE format('DELETE FROM %2$I WHERE %1$I IS NULL', 'custnm', 'rentorder')@RentOrder
format's %I, a name that runs in@fn@EXECUTE format('UPDATE %I SET n = n + 1', p_t)@*
format's %s, its text over two lines@fn@EXECUTE format('MERGE INTO '\n        '%s AS c USING (SELECT 1) s ON true WHEN MATCHED THEN DELETE', 'customer')@Customer
quote_ident of a literal@fn@EXECUTE 'UPDATE ' || quote_ident('customer') || ' SET CustNm = NULL'@Customer
quote_ident of a name that runs in@fn@EXECUTE 'DELETE FROM ' || quote_ident(p_t)@*
a name joined on by ||@fn@EXECUTE 'TRUNCATE ' || p_t@*
an upsert through format@fn@EXECUTE format('INSERT INTO %I (CustCd) VALUES ($1) ON CONFLICT (CustCd) DO UPDATE SET CustNm = NULL', 'customer')@Customer
a merge@fn@MERGE INTO dbo.Customer c USING (SELECT p_t AS k) s ON c.CustCd = s.k WHEN MATCHED THEN DELETE@Customer
an emptying@fn@TRUNCATE TABLE ONLY RentOrder@RentOrder
each table an emptying names@fn@TRUNCATE RentOrder, Customer CASCADE@Customer,RentOrder
format in a literal@cpp@DO $$ BEGIN EXECUTE format('UPDATE %1$I SET CustNm = NULL', 'customer'); END $$@Customer
quote_ident in a literal@cpp@DO $$ BEGIN EXECUTE 'DELETE FROM ' || quote_ident('rentorder'); END $$@RentOrder
a merge in a literal@cpp@MERGE INTO RentOrder o USING (SELECT 1 AS k) s ON o.OrderID = s.k WHEN MATCHED THEN UPDATE SET OrderID = 2@RentOrder
an upsert in a literal@cpp@INSERT INTO Customer AS c (CustCd) VALUES (?) ON CONFLICT (CustCd) DO UPDATE SET CustNm = c.CustNm@Customer
an emptying in a literal@cpp@TRUNCATE dbo.Customer@Customer
CASES
clear_form
# What only names a write: the trigger's kinds, a word in a text that format() makes.
fn "IF TG_OP IN ('INSERT', 'UPDATE') THEN PERFORM format('%s', 'update'); END IF"
expect "a write's word, no write" 0 ""
clear_form
[ "$failed" = 0 ] || { echo "$failed forms not seen"; exit 1; }

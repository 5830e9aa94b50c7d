// The call statistics and the non-customer list on a database of their own: a million calls over
// five years and 100,000 registered numbers; the cases are bench/CallStatsCases.cpp.
//   bench_callstats --env FILE [benchmark options]
#include "BenchProgram.h"
#include "CidRows.h"
#include "NotCustomRows.h"

int main(int argc, char** argv) {
    static QString db;
    BenchProgram program;
    program.name = "bench_callstats";
    program.widgets = true;
    OnOwnDatabase(
        program, QStringLiteral("callstats"),
        QStringLiteral("generated 1,000,000 calls over five years and 100,000 non-customer numbers"),
        [](const QString& target) {
            return GenerateCidCalls(target, 1000000, 5) && GenerateNotCustomRows(target, 100000);
        },
        &db);
    return RunBenchProgram(argc, argv, program);
}

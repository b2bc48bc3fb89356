#include <benchmark/benchmark.h>

#include <string>

#include "src/core/json/json.h"

namespace {

// A game table: rows keyed by id, every scalar a string, as the table files hold them.
json::Object makeTable(int rows) {
    json::Object table;
    for (int row = 1; row <= rows; ++row) {
        json::Object& fields = table[std::to_string(row)].convertTo<json::Object>();
        for (int field = 0; field < 12; ++field) fields["field" + std::to_string(field)] = std::to_string(row * 31 + field);
    }
    return table;
}

// A rivals reply: fifteen hero objects in an array, with their equipment.
json::Object makeReply() {
    json::Object reply;
    json::Array& heroes = reply["s"].convertTo<json::Array>();
    for (int hero = 0; hero < 15; ++hero) {
        json::Object profile;
        profile["name"] = "rival " + std::to_string(hero);
        profile["level"] = std::to_string(10 + hero);
        profile["career"] = "2";
        profile["skills"] = "1,2,3,4;5,6";
        json::Array& equs = profile["equs"].convertTo<json::Array>();
        for (int piece = 0; piece < 6; ++piece) {
            json::Object equipment;
            equipment["id"] = std::to_string(piece * 7);
            equipment["attributes"] = "1,20;3,40;5,60";
            equipment["baseAtt"] = "120";
            equs.append(equipment);
        }
        heroes.append(profile);
    }
    return reply;
}

void readText(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        json::Object object;
        json::Reader::read(object, text);
        benchmark::DoNotOptimize(object);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ReadTable(benchmark::State& state) { readText(state, json::Writer::toString(makeTable(static_cast<int>(state.range(0))))); }
BENCHMARK(BM_ReadTable)->Arg(100)->Arg(1000);

void BM_WriteTable(benchmark::State& state) {
    json::Object table = makeTable(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = json::Writer::toString(table);
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_WriteTable)->Arg(100)->Arg(1000);

void BM_ReadReply(benchmark::State& state) { readText(state, json::Writer::toString(makeReply())); }
BENCHMARK(BM_ReadReply);

// Members are found by a linear scan; this is what a reader of a 12-member row pays per lookup.
void BM_FindMember(benchmark::State& state) {
    const json::Object table = makeTable(1);
    const json::Object& row = table["1"].as<json::Object>();
    for (auto _ : state) benchmark::DoNotOptimize(&row["field11"]);
}
BENCHMARK(BM_FindMember);

}  // namespace

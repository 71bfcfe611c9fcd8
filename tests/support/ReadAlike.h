#pragma once
// The record reader reads the parse's tape and nlohmann's tree through one interface: a text reads
// alike when both give the same record, or the same error, under every read policy, inside a
// shared record block and outside it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "game/base/json/Document.h"
#include "game/base/json/Record.h"

namespace ZR::JsonLayer::Testing {

// What reading a T from `in` gives: the record written back out, or where and why it failed.
template <class T>
std::string ReadOutcome(const Value& in, const Policy& policy, bool inBlock) {
    std::optional<SharedRecordBlock::Scope> scope;
    if (inBlock) scope.emplace();
    T record;
    try {
        ReadRecord(in, record, policy);
    } catch (const ReadError& e) {
        return "error at " + e.Path() + ": " + e.Message();
    }
    OJson out;
    WriteRecord(out, record);
    return out.dump();
}

template <class T>
void ExpectTapeAndTreeReadAlike(std::string_view text) {
    Document doc;
    ASSERT_TRUE(doc.Parse(text)) << text;
    const nlohmann::json json = nlohmann::json::parse(text);
    for (const Policy& policy : {Policy::Strict(), Policy::StrictNullAsValue(), Policy::Lenient()}) {
        for (bool inBlock : {false, true}) {
            EXPECT_EQ(ReadOutcome<T>(doc.Root(), policy, inBlock), ReadOutcome<T>(Value(json), policy, inBlock))
                << text << " lenient=" << policy.lenient << " nullIsValue=" << policy.nullIsValue << " inBlock=" << inBlock;
        }
    }
}

}  // namespace ZR::JsonLayer::Testing

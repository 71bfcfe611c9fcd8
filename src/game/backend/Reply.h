#pragma once
// A server reply as the callers' callbacks receive it: the text parsed once, and the level-3
// outcome over it. Needs the JSON view only, so the typed-call path reaches it without the
// envelope's JSON documents.
#include <memory>
#include <string>
#include <utility>

#include "game/base/json/Document.h"
#include "game/base/json/Value.h"

namespace Q407::Backend {

// One reply text, parsed once: every level and the typed reply reader read from this document.
class ParsedReply {
public:
    ParsedReply(std::string text);  // NOLINT(implicit): a reply text reads as its parse
    ParsedReply(const char* text) : ParsedReply(std::string(text)) {}  // NOLINT(implicit)

    const std::string& Text() const { return text_; }
    // Whether the text is a JSON object (nothing else is a reply).
    bool IsObject() const { return object_; }
    // The parsed object; only when IsObject().
    ZR::JsonLayer::Value Root() const { return doc_.Root(); }
    // Why the text is no reply ("not valid JSON ...", the nesting limit, "not an object").
    const std::string& Error() const { return error_; }

private:
    std::string text_;
    ZR::JsonLayer::Document doc_;
    bool object_ = false;
    std::string error_;
};
using ReplyPtr = std::shared_ptr<const ParsedReply>;

// The level-3 outcome handed to a success callback: the code, the whole reply text and its
// parsed document.
class L3FuncRes {
public:
    L3FuncRes(std::string fec, ReplyPtr reply, bool answersResend = false)
        : fec_(std::move(fec)), reply_(std::move(reply)), answersResend_(answersResend) {}
    // Parses the text (for callers that hold a text only).
    L3FuncRes(std::string fec, std::string strJsCmdRes)
        : L3FuncRes(std::move(fec), std::make_shared<const ParsedReply>(std::move(strJsCmdRes))) {}
    const std::string& fec() const { return fec_; }
    const std::string& strJsCmdRes() const { return reply_->Text(); }
    const ParsedReply& Reply() const { return *reply_; }
    bool IsOK() const { return fec_ == "OK"; }
    // Whether this reply answers the call sent again after an attempt lost on the way.
    bool AnswersResend() const { return answersResend_; }

private:
    std::string fec_;
    ReplyPtr reply_;
    bool answersResend_ = false;
};

}  // namespace Q407::Backend

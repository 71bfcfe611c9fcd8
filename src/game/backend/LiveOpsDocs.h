#pragma once
// The live-operations documents as the game-server client receives them: the plan (time
// slices naming document hashes) and the opera documents (one per hash). The client only
// stores them; the readers that turn their JSON into the full records are set from outside
// (the defaults below keep the JSON as it came and read only what the client itself needs;
// the plan kept as JSON is RawPlanDoc.h).
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ZR::Backend {

class IPlanDoc {
public:
    virtual ~IPlanDoc() = default;
    virtual const std::string& PlanID() const = 0;
    // The opera hash in force at the game time (epoch seconds); none when no slice covers it.
    virtual std::optional<std::string> GetGameOperaHashFor(double gameTime) const = 0;
};

class IOperaDocument {
public:
    virtual ~IOperaDocument() = default;
    // The hash the document arrived under.
    virtual const std::string& Hash() const = 0;
};

// Reads a plan document; may throw on malformed content.
using PlanDocReader = std::function<std::shared_ptr<const IPlanDoc>(const nlohmann::json& planDoc)>;
// Reads and cleans one decoded opera document (its JSON text), told whether the server mode is
// a test mode and the hash it arrived under; may throw on malformed content.
using OperaDocReader = std::function<std::shared_ptr<const IOperaDocument>(
    std::string_view jsonText, bool isServerModeTest, const std::string& hash)>;

// The opera document as its decoded JSON text, uncleaned.
class RawOperaDocument final : public IOperaDocument {
public:
    RawOperaDocument(std::string jsonText, std::string hash) : text_(std::move(jsonText)), hash_(std::move(hash)) {}
    const std::string& Hash() const override { return hash_; }
    const std::string& JsonText() const { return text_; }

private:
    std::string text_;
    std::string hash_;
};

PlanDocReader DefaultPlanDocReader();
OperaDocReader DefaultOperaDocReader();

}  // namespace ZR::Backend

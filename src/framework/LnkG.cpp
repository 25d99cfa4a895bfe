/*
 * Parses configuration texts into a key-to-text table and serves typed reads from one shared
 * table. A load unscrambles the text if needed, stores its blocks, cuts comments and blocks out of
 * a working copy, then stores the key=value lines that remain. Reads see only what was loaded or
 * set before them.
 */
#include "framework/LnkG.h"

#include "engine/core/Log.h"
#include "engine/core/Pattern.h"
#include "engine/storage/Resources.h"
#include "framework/vqBase64.h"
#include "framework/zStrValue.h"

#include <stdexcept>

namespace tw {
namespace {

// The value runs past the first "!" and the next "}" to the end of that line, so it still holds
// the closing mark that withoutClosingMarks drops.
const Pattern& blockPattern() {
    static const Pattern p(R"(([\w \t]+)=\s*{!([^!]+[^}]+[^\n]+))");
    return p;
}
// Only blanks and word characters may stand before the "#", so "a=1#2" keeps the value "1#2".
const Pattern& commentPattern() {
    static const Pattern p(R"(\n[\w \t]*#[^\n]+)");
    return p;
}
const Pattern& blockRemovalPattern() {
    static const Pattern p(R"([\w \t]+=\s*{![^!]*[^}]+[^\n]+)");
    return p;
}
// Blanks belong to both groups: "hp = 5" is stored under "hp " as " 5".
const Pattern& linePattern() {
    static const Pattern p(R"(([\w \t]+)=([^\r\n]+))");
    return p;
}

std::string withoutClosingMarks(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '!' && i + 1 < text.size() && text[i + 1] == '}') {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace

bool LnkCfg::loadFromRes(std::string_view path) {
    const auto text = Resources::readIfPresent(path);
    if (!text)
        return true;
    return loadText(*text, path);
}

bool LnkCfg::loadText(std::string_view source, std::string_view origin) {
    if (source.empty()) {
        log::error("the text configuration {} is empty", origin);
        return false;
    }
    std::string text(source);
    if (text.front() == '@') {
        auto plain = vqBase64::unscramble(std::string_view(text).substr(1), ekey);
        if (!plain) {
            log::error("the scrambled text configuration {} is not Base64", origin);
            return false;
        }
        text = std::move(*plain);
    }
    // Blocks are read before comments are cut, so a "#" line inside a block stays in its value.
    for (const PatternMatch& block : blockPattern().searchAll(text))
        m_arrList[std::string(block.group(1))] = withoutClosingMarks(block.group(2));
    std::string working = commentPattern().replace(text, "");
    // Without this, key=value lines inside a block would become entries of their own.
    working = blockRemovalPattern().replace(working, "");
    for (const PatternMatch& line : linePattern().searchAll(working))
        m_arrList[std::string(line.group(1))] = std::string(line.group(2));
    return true;
}

std::string LnkCfg::get(std::string_view key) const {
    const auto found = m_arrList.find(std::string(key));
    return found == m_arrList.end() ? std::string() : found->second;
}

LnkCfg& LnkG::lnkCfg() {
    static LnkCfg table;
    return table;
}

bool LnkG::load(std::string_view name) {
    LnkCfg& table = lnkCfg();
    // loadText needs the key for the "@" form; one set earlier is kept.
    if (table.ekey.empty())
        table.ekey = vqBase64::ekey;
    // No separator is added, so a folder in path needs its own trailing slash.
    return table.loadFromRes(path + std::string(name));
}

int LnkG::ival(std::string_view key) {
    const auto number = parseInteger(val(key));
    if (!number)
        throw std::invalid_argument("the configuration has no number under \"" + std::string(key) + "\"");
    return static_cast<int>(*number);
}

float LnkG::fval(std::string_view key) {
    const auto number = parseInvariant(val(key));
    if (!number)
        throw std::invalid_argument("the configuration has no number under \"" + std::string(key) + "\"");
    return static_cast<float>(*number);
}

} // namespace tw

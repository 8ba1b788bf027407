#pragma once
// The rule-set file ("*.Drs") that the rule editor's "Save..." writes: the magic
// ".Drs", the tag "PCBDesignRuleSet" and the options record, then every rule of
// the eighteen writable kinds, each between its kind's start and end tags. Tags
// are 33-byte fields (a length byte, the text, zeros); a record is its 2-byte
// size N and the first N - 1 bytes of its body, so the body's last byte (a rule's
// scope-editable flag, the top byte of the options' error count) is never stored.
// No part of the suite reads the file back. No Qt here.

#include <cstdint>
#include <string>
#include <vector>

namespace board {

class TPCBDesignRuleSet;

// The file's bytes for the set; the rules of a kind in priority order.
std::vector<std::uint8_t> RuleSetFileBytes(const TPCBDesignRuleSet& rules);
// Writes the file whole or not at all (a new file beside the old, renamed over
// it). False, with the system's reason in `error`, when it cannot be written.
bool SaveRuleSetFile(const std::string& path, const TPCBDesignRuleSet& rules, std::string* error = nullptr);

}  // namespace board

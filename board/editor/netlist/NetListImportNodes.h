#pragma once
// What a netlist import keeps between reading a file and building board objects:
// one node per component and per net the file names (only what passed the checks
// against the footprint libraries), and one record per problem met on the way. At
// the end of a load the records, when there are any, are written to a text log
// ("Import Net List Error") and shown in the user's text editor.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace board {

// One component read from a netlist: designator, comment (short texts) and the
// footprint names that passed the footprint check, in the order read.
class TComponentNode {
 public:
  const std::string& GetDesignator() const { return Designator; }
  const std::string& GetComment() const { return Comment; }
  // Store the text cut to a short text, unless it equals the current value without
  // regard to case.
  void SetDesignator(std::string_view text);
  void SetComment(std::string_view text);

  std::int32_t GetFootprintCount() const { return static_cast<std::int32_t>(Footprints.size()); }
  void SetFootprintCount(std::int32_t count);
  // Nothing for an index outside the array.
  void SetFootprint(std::int32_t index, std::string_view name);
  // Empty for an index outside the array.
  std::string GetFootprint(std::int32_t index) const;
  void AddFootprint(std::string_view name);

 private:
  std::string Designator;
  std::string Comment;
  std::vector<std::string> Footprints;
};

// One net read from a netlist: its name and one text per accepted pin, as read
// (designator, separator, pad name).
class TNetNode {
 public:
  const std::string& GetName() const { return Name; }
  void SetName(std::string_view text);  // as TComponentNode::SetDesignator

  std::int32_t GetNodeCount() const { return static_cast<std::int32_t>(Nodes.size()); }
  void SetNodeCount(std::int32_t count);
  void SetNode(std::int32_t index, std::string_view text);  // nothing out of range
  std::string GetNode(std::int32_t index) const;            // empty out of range
  void AddNode(std::string_view text);

 private:
  std::string Name;
  std::vector<std::string> Nodes;
};

// The kinds of import problem. 1 to 4 are those of the checks; 5 is a netlist that
// was refused as a whole (damaged, or nothing in it could be imported).
enum TImpNetErrorType : std::uint8_t {
  ietComponent = 1,  // no footprint of the component was found: not imported
  ietFootprint = 2,  // a footprint name that no library holds
  ietNet = 3,        // a net without any valid pin: not imported
  ietPin = 4,        // a pin that was not found
  ietNetList = 5,    // the netlist itself: its message is the reason as given
};

class TImpNetError {
 public:
  const std::string& GetDesignator() const { return Designator; }
  const std::string& GetFootprintName() const { return FootprintName; }
  const std::string& GetNetName() const { return NetName; }
  const std::string& GetPinText() const { return PinText; }
  const std::string& GetKind() const { return Kind; }
  std::uint8_t GetType() const { return Type; }
  const std::string& GetMessage() const { return Message; }

  // Store the text unless it equals the current value without regard to case.
  void SetDesignator(std::string_view text);
  void SetFootprintName(std::string_view text);
  void SetNetName(std::string_view text);
  void SetPinText(std::string_view text);
  // The reason a netlist was refused (type 5), as the reader or the import gave it.
  void SetReason(std::string_view text) { Reason = text; }
  // Sets the type, and the kind and message from the texts already set (so the
  // texts come first); another value than 1 to 5 leaves the record as it was.
  void SetType(std::uint8_t type);

 private:
  std::string Designator;
  std::string FootprintName;
  std::string NetName;
  std::string PinText;
  std::string Reason;
  std::string Kind = "Error";
  std::uint8_t Type = ietComponent;
  std::string Message;
};

// The error list of one load, in the order the problems were met.
class TImportErrors {
 public:
  ~TImportErrors() { FreeImportErrors(); }

  void AddComponentError(std::string_view designator);
  void AddFootprintWarning(std::string_view designator, std::string_view footprint);
  void AddNetError(std::string_view net);
  void AddPinWarning(std::string_view net, std::string_view pin);
  void AddNetListError(std::string_view reason);

  std::int32_t GetCount() const { return static_cast<std::int32_t>(Errors.size()); }
  const TImpNetError* Get(std::int32_t index) const;
  // Frees every record, from the last to the first.
  void FreeImportErrors();

 private:
  void Add(std::unique_ptr<TImpNetError> error, std::uint8_t type);
  std::vector<std::unique_ptr<TImpNetError>> Errors;
};

// The log's text (UTF-8): the title, the date and time lines, the column heads, a
// rule of 60 "-" and one line per record (kind, six blanks, message); every line
// ends in one blank and CR LF.
std::string ImportErrorLogText(const TImportErrors& errors, std::string_view date, std::string_view time);

// What the window tells the user after a load whose components were left out
// (type 1 records): one line per such component with the reason (the footprint
// name no library holds, or none given), and where the log lies. Empty when
// every component was placed.
std::string NotPlacedMessage(const TImportErrors& errors, const std::string& logPath);

// Where the log of a netlist goes: beside the netlist, named after it with
// "_ImportError.txt" in place of its extension. The name always differs from the
// netlist's own (which ends in its extension, or has none and is shorter), so the
// log never replaces the user's file.
std::string ImportErrorLogPath(const std::string& netListPath);

// Writes the log (code page 936, replacing an older log atomically) with today's
// date and time, then opens it in the user's text editor. False, with the reason in
// `error` and no editor started, when the log cannot be written.
bool WriteImportErrorLog(const TImportErrors& errors, const std::string& logPath, std::string* error = nullptr);
// WriteImportErrorLog only when the list holds a record; true when there is none.
bool ShowImportErrors(const TImportErrors& errors, const std::string& logPath, std::string* error = nullptr);

// The component nodes of one load, in the order read, with the first node of each
// designator (without regard to case) at hand.
class TComponentNodeList {
 public:
  ~TComponentNodeList() { FreeComponentNodes(); }
  void Append(std::unique_ptr<TComponentNode> node);
  std::int32_t GetCount() const { return static_cast<std::int32_t>(Nodes.size()); }
  const TComponentNode* Get(std::int32_t index) const;
  // The first node of the designator, or nil.
  const TComponentNode* FindByDesignator(std::string_view designator) const;
  // Destroys the nodes from the last to the first.
  void FreeComponentNodes();

 private:
  std::vector<std::unique_ptr<TComponentNode>> Nodes;
  std::unordered_map<std::string, std::size_t> ByDesignator;  // folded designator -> first node
};

// The net nodes of one load, in the order read.
class TNetNodeList {
 public:
  ~TNetNodeList() { FreeNetNodes(); }
  void Append(std::unique_ptr<TNetNode> node) { Nodes.push_back(std::move(node)); }
  std::int32_t GetCount() const { return static_cast<std::int32_t>(Nodes.size()); }
  const TNetNode* Get(std::int32_t index) const;
  void FreeNetNodes();

 private:
  std::vector<std::unique_ptr<TNetNode>> Nodes;
};

}  // namespace board

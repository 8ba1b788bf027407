/*
 * Turns the stored mail settings and one message into a single blocking libcurl SMTP transfer.
 * Send checks the settings and recipients first, then fills a curl handle with the server, the
 * login, the envelope, the headers and a MIME body, and performs it. The small helpers above it
 * clean the caller's texts for use in mail headers and split lists of addresses and files. The
 * password has to be set before Send, because the constructor reads only the settings.
 */
#include "plugins/reports/SendMail.h"

#include <curl/curl.h>

#include <filesystem>
#include <memory>
#include <mutex>

namespace reports {

namespace {
// The result is a view into the caller's text, so it must not outlive that text.
std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A header value on one line: a line break in it would start a header of its own.
std::string OneLine(std::string_view text) {
  // Each break character becomes one space, so the length stays the same and "a\r\nb" gets two
  // spaces.
  std::string out;
  for (const char c : text) out += (c == '\r' || c == '\n') ? ' ' : c;
  return out;
}

// Three bytes become four digits of 6 bits each: "Man" is 0x4D616E, which splits into 19, 22, 5
// and 46, giving "TWFu". The casts to unsigned char keep bytes from 0x80 up from turning negative
// and spoiling the higher bits.
std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap round for texts shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], kDigits[v & 63]};
  }
  // One or two bytes left over are padded with '=' to four digits: "M" gives "TQ==" and "Ma" gives
  // "TWE=". An exact multiple of three adds nothing.
  if (i + 1 == bytes.size()) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], '='};
  }
  return out;
}

// A header text, as an encoded word when it is not plain ASCII.
std::string HeaderText(std::string_view text) {
  // Line breaks are replaced before the ASCII test, so both the plain and the encoded result are
  // free of them. One byte from 0x80 up is enough to encode the whole line.
  const std::string line = OneLine(text);
  for (const char c : line)
    if (static_cast<unsigned char>(c) >= 0x80) return "=?UTF-8?B?" + Base64(line) + "?=";
  return line;
}

// The pieces of a text between any of `separators`, blanks trimmed, empty ones dropped.
std::vector<std::string> SplitPieces(std::string_view text, std::string_view separators) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The start may equal the size once, for an empty last piece; end + 1 then passes the size and
  // ends the loop. "a; ;b" split at ';' gives "a" and "b".
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view piece = Trim(text.substr(start, end - start));
    if (!piece.empty()) out.emplace_back(piece);
    start = end + 1;
  }
  return out;
}

std::vector<std::string> SplitAddresses(std::string_view text) {
  std::vector<std::string> out;
  // Trimming removes breaks only at the ends of a piece; OneLine also replaces those inside, since
  // the address goes into the To header and the envelope.
  for (const std::string& address : SplitPieces(text, ",;")) out.push_back(OneLine(address));
  return out;
}

void GlobalInit() {
  // libcurl's global setup must come before its other calls, and call_once keeps it to one run
  // even when several threads send their first mail together.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One deleter type with an overload for each libcurl object, so every unique_ptr below picks the
// matching release call.
struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
  void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
}  // namespace

// Only ';' separates files, so a comma in a file name is kept, unlike in the recipients text.
std::vector<std::string> SplitAttachments(std::string_view attachments) { return SplitPieces(attachments, ";"); }

TSendMail::TSendMail(std::string_view settingsFolder) { LoadMailSettings(settingsFolder, settings_); }

bool TSendMail::Prepare() const {
  return !Trim(settings_.SenderMail).empty() && !Trim(settings_.SenderName).empty() &&
         !Trim(settings_.SmtpServer).empty();
}

bool TSendMail::Send(std::string_view recipients, std::string_view subject, std::string_view attachments,
                     const std::vector<std::string>& body, std::string* error) const {
  // Stores the reason if the caller asked for one and returns false, so each failing step can
  // leave with a single return. A successful send leaves the caller's text unchanged.
  const auto fail = [&](std::string reason) {
    if (error) *error = std::move(reason);
    return false;
  };
  if (!Prepare()) return fail("the mail settings are incomplete");
  const std::vector<std::string> to = SplitAddresses(recipients);
  if (to.empty()) return fail("no recipient");
  GlobalInit();
  // Declared before the lists and the MIME tree, so it is destroyed after them.
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return fail("the mail client could not be made");
  CURL* c = curl.get();

  const std::string host = std::string(Trim(settings_.SmtpServer));
  const bool implicitTls = settings_.SmtpPort == 465;
  const std::string url = (implicitTls ? "smtps://" : "smtp://") + host + ":" + std::to_string(settings_.SmtpPort);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  // TLS before anything else is said: without it the server never sees the login.
  curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  if (!certificateAuthority_.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, certificateAuthority_.c_str());
  curl_easy_setopt(c, CURLOPT_USERNAME, settings_.UserName.c_str());
  curl_easy_setopt(c, CURLOPT_PASSWORD, password_.c_str());
  curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
  // Keeps libcurl from using signals for its timeouts, which would affect the whole host process.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  // Limits the whole transfer, attachments included, to 300 seconds; connecting alone may take 30.
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 300L);
  const std::string from = "<" + OneLine(Trim(settings_.SenderMail)) + ">";
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());

  std::unique_ptr<curl_slist, CurlDeleter> rcpt;
  std::string toHeader = "To: ";
  for (std::size_t i = 0; i < to.size(); ++i) {
    // Append returns the head of the list, which for a non-empty list is the old pointer. Without
    // release, reset would free the very list it has just been given.
    rcpt.reset(curl_slist_append(rcpt.release(), ("<" + to[i] + ">").c_str()));
    toHeader += (i ? ", " : "") + to[i];
  }
  // libcurl keeps this pointer without copying the list, so rcpt has to live until the transfer is
  // done; the same holds for the headers.
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

  std::unique_ptr<curl_slist, CurlDeleter> headers;
  for (const std::string& header :
       {"From: " + HeaderText(settings_.SenderName) + " " + from, toHeader, "Subject: " + HeaderText(subject)})
    headers.reset(curl_slist_append(headers.release(), header.c_str()));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

  std::unique_ptr<curl_mime, CurlDeleter> mime(curl_mime_init(c));
  std::string text;
  // Each body line ends in CR LF, the line end that mail uses.
  for (const std::string& line : body) text += line + "\r\n";
  curl_mimepart* part = curl_mime_addpart(mime.get());
  curl_mime_data(part, text.c_str(), text.size());
  curl_mime_type(part, "text/plain; charset=UTF-8");
  for (const std::string& file : SplitAttachments(attachments)) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;  // a missing attachment is left out
    part = curl_mime_addpart(mime.get());
    if (curl_mime_filedata(part, file.c_str()) != CURLE_OK) continue;
    // Base64 carries the file's bytes as plain ASCII text, so binary attachments pass through mail
    // servers unchanged.
    curl_mime_encoder(part, "base64");
  }
  curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

  char reason[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, reason);
  const CURLcode result = curl_easy_perform(c);
  // The buffer holds libcurl's detailed message when there is one; if it is still empty, the
  // general text for the result code is used.
  if (result != CURLE_OK) return fail(reason[0] ? reason : curl_easy_strerror(result));
  return true;
}

}  // namespace reports

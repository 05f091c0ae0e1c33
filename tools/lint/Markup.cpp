// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lint/Markup.hpp"

#include <algorithm>
#include <set>
#include <vector>

namespace zentik::lint {

namespace {

// Checks in one forward pass over a document that its tags nest and close, its attributes are well
// formed and its references are valid, and builds no tree. A loop hands each stretch to the markup
// or the text handler, and both move one shared cursor onward. Open elements wait on a stack until
// their closing tags arrive. The first failure stores its message and sends the cursor to the end
// of the input, which stops the pass, so at most one problem is reported.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// XML names, simplified to ASCII rules; any byte of a multi-byte UTF-8 letter is accepted.
bool IsNameStart(char c) {
    // Where char is signed, bytes from 0x80 up are negative, so without the cast the last test
    // would reject UTF-8 letters.
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':' || u >= 0x80;
}
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// One object checks one document: Run continues from the current state and resets nothing.
class XmlChecker {
public:
    XmlChecker(std::string_view text, std::string_view root) : s_(text), root_(root) {}

    std::string Run() {
        // The byte order mark is not white space, so left in place it would be reported as text
        // outside the root element.
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;
        while (i_ < s_.size() && error_.empty()) {
            if (s_[i_] == '<')
                Markup();
            else
                Text();
        }
        if (!error_.empty()) return error_;
        if (!open_.empty()) return At(open_.back().second, "<" + std::string(open_.back().first) + "> is never closed");
        if (!rootSeen_) return "no root element";
        return {};
    }

private:
    std::string At(size_t pos, const std::string& what) const {
        const auto line = 1 + std::count(s_.begin(), s_.begin() + static_cast<long>(std::min(pos, s_.size())), '\n');
        return "line " + std::to_string(line) + ": " + what;
    }
    // Keeps the first message only. Callers must still return at once, because a later assignment
    // to i_ would undo the jump to the end.
    void Fail(size_t pos, const std::string& what) {
        if (error_.empty()) error_ = At(pos, what);
        i_ = s_.size();
    }
    // Needs i_ to be no greater than the size, since substr throws beyond it; i_ equal to the size
    // just compares an empty view.
    bool StartsWith(std::string_view p) const { return s_.substr(i_, p.size()) == p; }
    // Moves past `end`, or fails with `what` when it never comes.
    void SkipPast(std::string_view end, const char* what) {
        const size_t at = s_.find(end, i_);
        if (at == std::string_view::npos) return Fail(i_, what);
        i_ = at + end.size();
    }
    void SkipSpace() {
        while (i_ < s_.size() && IsSpace(s_[i_])) ++i_;
    }
    // Returns an empty view and leaves i_ alone when no name starts here; callers take that as the
    // error case.
    std::string_view Name() {
        const size_t start = i_;
        if (i_ < s_.size() && IsNameStart(s_[i_])) {
            ++i_;
            while (i_ < s_.size() && IsNameChar(s_[i_])) ++i_;
        }
        return s_.substr(start, i_ - start);
    }

    // Entity and character references in text and attribute values.
    void References(std::string_view part, size_t base) {
        // This loop runs on k, not i_, so it must test error_ itself to stop after a failure. base
        // turns an offset within part into one within the document.
        for (size_t k = part.find('&'); k != std::string_view::npos && error_.empty(); k = part.find('&', k + 1)) {
            const size_t semi = part.find(';', k);
            const std::string_view ref =
                semi == std::string_view::npos ? std::string_view() : part.substr(k + 1, semi - k - 1);
            bool ok = !ref.empty();
            if (ok && ref[0] == '#') {
                const bool hex = ref.size() > 1 && ref[1] == 'x';
                // For "&#x41;" ref is "#x41" and digits is "41". Both "&#;" and "&#x;" leave
                // digits empty and fail.
                const std::string_view digits = ref.substr(hex ? 2 : 1);
                ok = !digits.empty() && std::all_of(digits.begin(), digits.end(), [hex](char c) {
                    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
                });
            } else if (ok) {
                static const std::set<std::string_view> predefined{"lt", "gt", "amp", "quot", "apos"};
                ok = IsNameStart(ref[0]) && std::all_of(ref.begin(), ref.end(), IsNameChar) &&
                     (predefined.count(ref) || declaresEntities_);
            }
            if (!ok) Fail(base + k, "'&' that starts no valid reference (write &amp;)");
        }
    }

    void Text() {
        const size_t start = i_;
        const size_t end = std::min(s_.find('<', i_), s_.size());
        const std::string_view run = s_.substr(start, end - start);
        i_ = end;
        if (open_.empty()) {
            if (!std::all_of(run.begin(), run.end(), IsSpace)) {
                // Points at the first character that is not a space, so blank lines ahead of it
                // don't skew the reported line.
                const size_t bad =
                    start + static_cast<size_t>(std::find_if_not(run.begin(), run.end(), IsSpace) - run.begin());
                Fail(bad, "text outside the root element");
            }
            return;
        }
        References(run, start);
    }

    void Markup() {
        const size_t start = i_;
        if (StartsWith("<!--")) {
            // Stepping over the opener first keeps its own dashes from serving as the end, so
            // "<!-->" doesn't count as a closed comment.
            i_ += 4;
            return SkipPast("-->", "a comment that is never closed");
        }
        if (StartsWith("<![CDATA[")) {
            if (open_.empty()) return Fail(start, "CDATA outside the root element");
            // The content is skipped without a call to References, as '&' and '<' are plain
            // characters in CDATA.
            i_ += 9;
            return SkipPast("]]>", "CDATA that is never closed");
        }
        if (StartsWith("<!DOCTYPE")) {
            if (rootSeen_) return Fail(start, "DOCTYPE after the root element");
            return Doctype();
        }
        if (StartsWith("<?")) {
            i_ += 2;
            return SkipPast("?>", "a processing instruction that is never closed");
        }
        if (StartsWith("</")) {
            i_ += 2;
            const std::string_view name = Name();
            SkipSpace();
            if (name.empty() || i_ >= s_.size() || s_[i_] != '>') return Fail(start, "a broken closing tag");
            ++i_;
            // Must precede the name comparison, because back() on an empty vector is undefined.
            if (open_.empty()) return Fail(start, "</" + std::string(name) + "> closes nothing");
            if (open_.back().first != name)
                return Fail(start, "</" + std::string(name) + "> closes <" + std::string(open_.back().first) + ">");
            open_.pop_back();
            return;
        }
        // Comes after the comment, CDATA and DOCTYPE tests, which all begin with the same two
        // characters.
        if (StartsWith("<!")) return Fail(start, "unknown markup '<!'");
        ++i_;
        const std::string_view name = Name();
        if (name.empty()) return Fail(start, "'<' that starts no tag (write &lt;)");
        if (open_.empty()) {
            if (rootSeen_) return Fail(start, "a second root element <" + std::string(name) + ">");
            if (!root_.empty() && name != root_)
                return Fail(start, "the root element is <" + std::string(name) + ">, not <" + std::string(root_) + ">");
            // Set here rather than on closing, so a self-closing root, which never enters open_,
            // counts too.
            rootSeen_ = true;
        }
        std::set<std::string_view> attributes;
        for (;;) {
            // Tells whether any space was skipped: in a="1"b="2" the cursor is still at before
            // when b is reached, which fails. The tag ends are tested first since they need no
            // space.
            const size_t before = i_;
            SkipSpace();
            if (i_ >= s_.size()) return Fail(start, "<" + std::string(name) + "> is cut off");
            if (StartsWith("/>")) {
                i_ += 2;
                return;
            }
            if (s_[i_] == '>') {
                ++i_;
                open_.emplace_back(name, start);
                return;
            }
            if (i_ == before) return Fail(i_, "attributes of <" + std::string(name) + "> need spaces between them");
            const size_t attrAt = i_;
            const std::string_view attr = Name();
            if (attr.empty()) return Fail(attrAt, "a broken attribute in <" + std::string(name) + ">");
            if (!attributes.insert(attr).second)
                return Fail(attrAt, "the attribute '" + std::string(attr) + "' is given twice");
            SkipSpace();
            if (i_ >= s_.size() || s_[i_] != '=')
                return Fail(attrAt, "the attribute '" + std::string(attr) + "' has no value");
            ++i_;
            SkipSpace();
            if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\''))
                return Fail(attrAt, "the value of '" + std::string(attr) + "' is not quoted");
            const char quote = s_[i_++];
            // Only the same quote character ends the value, so the other kind may appear inside
            // it.
            const size_t close = s_.find(quote, i_);
            if (close == std::string_view::npos)
                return Fail(attrAt, "the value of '" + std::string(attr) + "' is never closed");
            const std::string_view value = s_.substr(i_, close - i_);
            if (value.find('<') != std::string_view::npos)
                return Fail(attrAt, "'<' inside the value of '" + std::string(attr) + "'");
            References(value, i_);
            i_ = close + 1;
            // The line above has moved i_ back from the end, so without this return the loop would
            // go on parsing after a bad reference.
            if (!error_.empty()) return;
        }
    }

    // <!DOCTYPE svg ... [ internal subset ]>: quoted strings and the subset may hold '>'.
    void Doctype() {
        const size_t start = i_;
        int bracket = 0;
        // In [<!ENTITY x "a>b">]> the quoted '>' is jumped over, the next one is ignored at
        // bracket 1, and the last one ends the DOCTYPE at bracket 0.
        for (i_ += 9; i_ < s_.size(); ++i_) {
            const char c = s_[i_];
            if (c == '"' || c == '\'') {
                const size_t close = s_.find(c, i_ + 1);
                if (close == std::string_view::npos) break;
                i_ = close;
            } else if (c == '[') {
                ++bracket;
                // The declared names are not collected; from here on References accepts any
                // well-formed entity name.
                declaresEntities_ = true;
            } else if (c == ']') {
                --bracket;
            } else if (c == '>' && bracket <= 0) {
                ++i_;
                return;
            }
        }
        Fail(start, "a DOCTYPE that is never closed");
    }

    // This view and the names in open_ point into the caller's text, which must outlive the
    // checker.
    std::string_view s_;
    std::string_view root_;
    size_t i_ = 0;
    // Each open element's name with the offset of its '<', innermost last.
    std::vector<std::pair<std::string_view, size_t>> open_;
    bool rootSeen_ = false;
    bool declaresEntities_ = false;
    std::string error_;
};

}  // namespace

std::string CheckXml(std::string_view text, std::string_view root) { return XmlChecker(text, root).Run(); }

}  // namespace zentik::lint

/*
 * Reads a Plural-Forms header value into a small expression tree and evaluates that tree for a
 * count. PluralRule::parse splits the value into its fields, checks nplurals and hands the formula
 * to PluralParser, which appends nodes straight into the rule's nodes_. Nodes refer to each other
 * by index, and a parent is added after its children, so evaluation moves to lower indices and
 * must end. Evaluation starts at root_, the index of the last node added.
 */
#include "engine/PluralRule.h"

#include <cctype>
#include <cstring>

namespace engine {

namespace {
// Deeper brackets than any language needs are refused, so a hostile file cannot run the
// parser or the evaluation out of stack.
constexpr int kDeepest = 64;
// Bounds what kDeepest does not: a flat chain such as n+n+n+n opens no brackets, yet its tree
// leans left and eval recurses once per operator.
constexpr std::size_t kMostNodes = 512;
}  // namespace

// A recursive descent parser: choice reads ?:, level reads the binary operators, unary reads
// operands and goes back to choice inside brackets. Each returns the index of its node, or nullopt
// after fail has recorded a message. The text and the rule are borrowed, so both must outlive the
// parser.
class PluralParser {
  public:
    PluralParser(std::string_view text, PluralRule& rule) : text_(text), rule_(rule) {}

    std::optional<int> parse(std::string* why) {
        const std::optional<int> root = choice(0);
        skipSpace();
        // The grammar stops at the first character it cannot use, so leftovers are caught here: in
        // "number" the n is taken as the count and "u" is reported.
        if (root && pos_ < text_.size()) fail("unexpected \"" + std::string(1, text_[pos_]) + "\"");
        if (!error_.empty()) {
            *why = error_;
            return std::nullopt;
        }
        return root;
    }

  private:
    using Node = PluralRule::Node;

    // The first message is kept, since it names the place where reading really stopped.
    void fail(std::string message) {
        if (error_.empty()) error_ = "the plural formula: " + std::move(message);
    }
    void skipSpace() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
    }
    // Skips spaces even when the token does not match. At the end of the text substr gives an
    // empty view, which matches no token.
    bool take(std::string_view token) {
        skipSpace();
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }
    std::optional<int> add(Node node) {
        if (rule_.nodes_.size() >= kMostNodes) {
            fail("too long");
            return std::nullopt;
        }
        rule_.nodes_.push_back(node);
        return static_cast<int>(rule_.nodes_.size() - 1);
    }
    std::optional<int> binary(const char* op, std::optional<int> a, std::optional<int> b) {
        if (!a || !b) return std::nullopt;
        Node node;
        node.kind = Node::Binary;
        // Copies two characters at most into the zeroed op[3], so the third byte stays the
        // terminator that eval relies on, even for "==".
        std::strncpy(node.op, op, 2);
        node.a = *a;
        node.b = *b;
        return add(node);
    }

    // The part after ":" is itself a choice, so chains group to the right. "n==1 ? 0 : n==2 ? 1 :
    // 2" puts the inner choice at index 9 with children 6, 7 and 8, and the outer one at 10 with
    // children 2, 3 and 9.
    std::optional<int> choice(int depth) {
        if (depth > kDeepest) {
            fail("nested too deeply");
            return std::nullopt;
        }
        std::optional<int> test = level(0, depth);
        if (!test || !take("?")) return test;
        std::optional<int> yes = choice(depth + 1);
        if (!yes) return std::nullopt;
        if (!take(":")) {
            fail("expected \":\"");
            return std::nullopt;
        }
        std::optional<int> no = choice(depth + 1);
        if (!no) return std::nullopt;
        Node node;
        node.kind = Node::Choice;
        node.a = *test;
        node.b = *yes;
        node.c = *no;
        return add(node);
    }

    // The binary operators by precedence, loosest first; the longer token of a pair first.
    std::optional<int> level(int index, int depth) {
        static const std::vector<std::vector<const char*>> kLevels = {
            {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
        if (index == static_cast<int>(kLevels.size())) return unary(depth);
        std::optional<int> left = level(index + 1, depth);
        // Folding into left makes operators of one level group to the left: 5-2-1 is (5-2)-1 = 2.
        // The right side is read one level tighter, so it cannot swallow the next operator of this
        // level.
        while (left) {
            const char* found = nullptr;
            for (const char* op : kLevels[static_cast<std::size_t>(index)]) {
                skipSpace();
                // "!=" is not "!" and "<=" not "<": longer tokens are listed first.
                if (text_.substr(pos_, std::strlen(op)) == op) {
                    found = op;
                    break;
                }
            }
            if (!found) break;
            pos_ += std::strlen(found);
            left = binary(found, left, level(index + 1, depth));
        }
        return left;
    }

    std::optional<int> unary(int depth) {
        if (depth > kDeepest) {
            fail("nested too deeply");
            return std::nullopt;
        }
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == '!' && text_.substr(pos_, 2) != "!=") {
            ++pos_;
            // Each "!" counts as a nesting level, so a long run of them is refused too. It binds
            // tighter than any binary operator: !n == 1 means (!n) == 1.
            std::optional<int> inner = unary(depth + 1);
            if (!inner) return std::nullopt;
            Node node;
            node.kind = Node::Not;
            node.a = *inner;
            return add(node);
        }
        if (take("(")) {
            std::optional<int> inner = choice(depth + 1);
            if (!inner) return std::nullopt;
            if (!take(")")) {
                fail("expected \")\"");
                return std::nullopt;
            }
            // Brackets add no node of their own; they only decide which node the operator around
            // them refers to.
            return inner;
        }
        if (take("n")) {
            Node node;
            node.kind = Node::Count;
            return add(node);
        }
        skipSpace();
        if (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            std::uint64_t value = 0;
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
                // Tested before multiplying, so the value can reach 1000000009 at most, far from
                // overflowing 64 bits.
                if (value > 100000000) {
                    fail("a number too large");
                    return std::nullopt;
                }
                value = value * 10 + static_cast<std::uint64_t>(text_[pos_++] - '0');
            }
            Node node;
            node.kind = Node::Number;
            node.value = value;
            return add(node);
        }
        fail(pos_ < text_.size() ? "unexpected \"" + std::string(1, text_[pos_]) + "\""
                                 : "it ends too early");
        return std::nullopt;
    }

    std::string_view text_;
    PluralRule& rule_;
    std::size_t pos_ = 0;
    std::string error_;
};

// Children come first, as the parser would add them: n at 0, 1 at 1, and "!=" joining them at 2. A
// count of 1 gives form 0 and a count of 5 gives form 1.
PluralRule::PluralRule() {
    // plural=(n != 1)
    nodes_ = {Node{Node::Count, {}, 0}, Node{Node::Number, {}, 1},
              Node{Node::Binary, {'!', '='}, 0, 0, 1}};
    root_ = 2;
}

std::optional<PluralRule> PluralRule::parse(std::string_view text, std::string* why) {
    // "nplurals=N; plural=FORMULA;": fields split at ";", each "name=value".
    auto field = [&](std::string_view name) -> std::optional<std::string_view> {
        std::size_t from = 0;
        // After the last field, from becomes text.size() + 1, which ends the loop whether or not
        // the text closes with ";".
        while (from <= text.size()) {
            std::size_t end = text.find(';', from);
            if (end == std::string_view::npos) end = text.size();
            std::string_view part = text.substr(from, end - from);
            while (!part.empty() && part.front() == ' ')
                part.remove_prefix(1);
            // A matching start is not enough; "=" must follow, with spaces allowed before it. The
            // two fields may therefore stand in either order, and "nplurals" is not taken for
            // "plural".
            if (part.substr(0, name.size()) == name) {
                std::string_view rest = part.substr(name.size());
                while (!rest.empty() && rest.front() == ' ')
                    rest.remove_prefix(1);
                if (!rest.empty() && rest.front() == '=') return rest.substr(1);
            }
            from = end + 1;
        }
        return std::nullopt;
    };
    const auto count = field("nplurals");
    const auto formula = field("plural");
    if (!count || !formula) {
        *why = "expected \"nplurals=N; plural=FORMULA;\"";
        return std::nullopt;
    }
    int forms = 0;
    for (char c : *count) {
        if (c == ' ') continue;
        // Checking forms before the multiplication keeps a long row of digits from overflowing the
        // int. A value such as 12 still gets through the loop and is refused below, as is an empty
        // one, which leaves 0.
        if (!std::isdigit(static_cast<unsigned char>(c)) || forms > 10) {
            *why = "nplurals must be a number from 1 to 10";
            return std::nullopt;
        }
        forms = forms * 10 + (c - '0');
    }
    if (forms < 1 || forms > 10) {
        *why = "nplurals must be a number from 1 to 10";
        return std::nullopt;
    }
    PluralRule rule;
    rule.forms_ = forms;
    // A new rule already holds the three nodes of n != 1. Clearing them lets the parsed nodes
    // start at index 0 and count alone towards kMostNodes.
    rule.nodes_.clear();
    PluralParser parser(*formula, rule);
    const std::optional<int> root = parser.parse(why);
    if (!root) return std::nullopt;
    rule.root_ = *root;
    return rule;
}

std::uint64_t PluralRule::formOf(std::uint64_t n) const {
    return root_ < 0 ? 0 : eval(root_, n);
}

// Works out the children by recursion and combines them; comparisons and logic give 1 or 0, as in
// C. With n != 1 and n = 3, the children give 3 and 1, so the result is 1.
std::uint64_t PluralRule::eval(int index, std::uint64_t n) const {
    const Node& node = nodes_[static_cast<std::size_t>(index)];
    switch (node.kind) {
        case Node::Count:
            return n;
        case Node::Number:
            return node.value;
        case Node::Not:
            return eval(node.a, n) == 0 ? 1 : 0;
        case Node::Choice:
            return eval(node.a, n) != 0 ? eval(node.b, n) : eval(node.c, n);
        case Node::Binary:
            break;
    }
    const std::string_view op(node.op);
    const std::uint64_t a = eval(node.a, n);
    // Both sides of && and || are worked out: the formulas have no side effects.
    const std::uint64_t b = eval(node.b, n);
    if (op == "||") return (a || b) ? 1 : 0;
    if (op == "&&") return (a && b) ? 1 : 0;
    if (op == "==") return a == b ? 1 : 0;
    if (op == "!=") return a != b ? 1 : 0;
    if (op == "<=") return a <= b ? 1 : 0;
    if (op == ">=") return a >= b ? 1 : 0;
    if (op == "<") return a < b ? 1 : 0;
    if (op == ">") return a > b ? 1 : 0;
    if (op == "+") return a + b;
    // The arithmetic is unsigned, so n-1 for a count of 0 wraps round to the largest 64-bit value
    // instead of becoming -1.
    if (op == "-") return a - b;
    if (op == "*") return a * b;
    if (op == "/") return b == 0 ? 0 : a / b;
    if (op == "%") return b == 0 ? 0 : a % b;
    // Reached only for an operator missing from the list above, so one added to kLevels needs its
    // line here too.
    return 0;
}

}  // namespace engine

// The floors of the include graph, read from the tree itself: what each
// folder of src/ may include, and no include circle anywhere. A header and the
// files that define what it declares (those that include it first, or share
// its stem, and every file defining DAROder's operations) count as one part.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One .h or .cpp file of src/ as tree() read it. The includes keep their order in the text, which
// partOf() relies on.
struct File {
    std::string path; // relative to src/, with '/'
    std::string text;
    std::vector<std::string> includes; // quoted includes that name files of src/
};

// The first folder only: "app/x/y.h" gives "app", and a file directly in src/ gives an empty
// string.
std::string folderOf(const std::string &path) {
    const size_t slash = path.find('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string nameOf(const std::string &path) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned.
    return path.substr(path.rfind('/') + 1);
}

bool startsWith(const std::string &s, const std::string &prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string &s, const std::string &suffix) {
    // The size is compared first; for a shorter s the subtraction would wrap round and compare()
    // would throw.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Reads the tree on the first call and hands out the same list afterwards, so the many lookups
// below cost no further file access.
const std::vector<File> &tree() {
    static const std::vector<File> files = [] {
        std::vector<File> out;
        const fs::path root = fs::path(QUORVEL_SOURCE_DIR) / "src";
        // All paths are gathered before any file is read, because an include can name a file that
        // comes later. The set also gives the files a fixed order, whatever order the directory is
        // walked in.
        std::set<std::string> known;
        for (const auto &entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file())
                known.insert(fs::relative(entry.path(), root).generic_string());
        for (const std::string &path : known) {
            if (!endsWith(path, ".h") && !endsWith(path, ".cpp"))
                continue;
            std::ifstream in(root / path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            File f{path, text.str(), {}};
            std::istringstream lines(f.text);
            for (std::string line; std::getline(lines, line);) {
                const size_t at = line.find("#include \"");
                // Only blanks may stand before the directive, so an include commented out with //
                // is not counted.
                if (at == std::string::npos || line.find_first_not_of(" \t") != at)
                    continue;
                // 10 is the length of the text searched for, up to and including the opening
                // quote.
                const size_t begin = at + 10, end = line.find('"', begin);
                const std::string target = line.substr(begin, end - begin);
                // Paths are taken relative to src/; a quoted name that is no file there is dropped
                // and takes part in no rule.
                if (known.count(target))
                    f.includes.push_back(target);
            }
            out.push_back(std::move(f));
        }
        return out;
    }();
    return files;
}

// One broken rule. For the g_main rule, included holds that name instead of a file.
struct Breach {
    std::string file, included, rule;
};

// Tests every file and each of its includes against the folder rules. The rules are independent,
// so one include can give several breaches: base/ including "ui/control_ids.h" breaks both the
// control id rule and the base/ rule.
std::vector<Breach> breaches() {
    const std::set<std::string> owners = {"players", "messengers", "status", "robot", "extras"};
    std::vector<Breach> out;
    for (const File &f : tree()) {
        const std::string folder = folderOf(f.path), name = nameOf(f.path);
        // The composition root: files of app/ whose names start with "daroder" or "main". They may
        // use the control ids.
        const bool root = folder == "app" && (startsWith(name, "daroder") || startsWith(name, "main_window") ||
                                              startsWith(name, "main"));
        // A plain text search, so even a comment that mentions g_main counts.
        if ((owners.count(folder) || folder == "ui") && f.text.find("g_main") != std::string::npos)
            out.push_back({f.path, "g_main", "a subsystem is handed what it needs"});
        for (const std::string &inc : f.includes) {
            const std::string to = folderOf(inc);
            auto breach = [&](const char *rule) { out.push_back({f.path, inc, rule}); };
            if (inc == "ui/control_ids.h" && folder != "ui" && !root && !endsWith(name, "_page_win.cpp"))
                breach("control ids only in ui/, the composition root and page files");
            if (owners.count(folder) && to == "app")
                breach("no subsystem includes app/");
            // A file may include its own folder, but players/ and messengers/ may not include each
            // other.
            if ((folder == "players" || folder == "messengers") && to != folder &&
                (to == "players" || to == "messengers" || to == "ui" || to == "status" || to == "robot"))
                breach("players/ and messengers/ stand on base/ alone");
            if (folder == "ui" && to == "app")
                breach("ui/ is handed what it needs of app/");
            if (folder == "base" && to != "base")
                breach("base/ includes only base/");
        }
    }
    return out;
}

// Drops the extension and then a closing "_win", so "app/snap.h" and "app/snap_win.cpp" both give
// "app/snap".
std::string stemPart(std::string path) {
    std::string part = path.substr(0, path.rfind('.'));
    if (endsWith(part, "_win"))
        part.resize(part.size() - 4);
    return part;
}

// The part a file belongs to: a source file is the header of its folder it
// includes first (the one it implements), or else its folder and stem
// without _win.
std::string partOf(const File &f) {
    if (!endsWith(f.path, ".cpp"))
        return stemPart(f.path);
    // Comes before the include check: any source file that mentions DAROder:: joins this part,
    // whatever header it includes first.
    if (f.text.find("DAROder::") != std::string::npos)
        return "app/daroder";
    // The second condition makes sure that no other quoted include stands earlier in the text, one
    // that tree() dropped because it is not in src/. So "status/b.cpp" opening with "status/a.h"
    // belongs to "status/a".
    if (!f.includes.empty() && endsWith(f.includes.front(), ".h") && folderOf(f.includes.front()) == folderOf(f.path) &&
        f.text.find("#include \"" + f.includes.front() + "\"") == f.text.find("#include \""))
        return stemPart(f.includes.front());
    return stemPart(f.path);
}

std::string partOfPath(const std::string &path) {
    for (const File &f : tree())
        if (f.path == path)
            return partOf(f);
    // Reached for an included file that is neither .h nor .cpp, since tree() does not list it; it
    // is a part by itself.
    return path;
}

// Every circle of parts, as one path around it.
std::vector<std::vector<std::string>> circles() {
    std::map<std::string, std::set<std::string>> edges;
    for (const File &f : tree())
        for (const std::string &inc : f.includes) {
            const std::string from = partOf(f), to = partOfPath(inc);
            // Files of one part include each other freely; kept as an edge, that would be a circle
            // of one.
            if (from != to)
                edges[from].insert(to);
        }
    std::vector<std::vector<std::string>> found;
    std::set<std::string> done;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    // Walks depth first. The vector keeps the order of the current path, and the set answers
    // quickly whether a part is on it. Meeting a part that is still on the path closes a circle.
    std::function<void(const std::string &)> visit = [&](const std::string &part) {
        stack.push_back(part);
        onStack.insert(part);
        // For a part without includes this adds an empty entry while the loop below runs over the
        // same map; std::map keeps its iterators and references valid on insertion.
        for (const std::string &next : edges[part]) {
            if (onStack.count(next)) {
                // Cuts off the way that led to the circle: with the path x, a, b and next = a, the
                // result is a, b, a.
                found.emplace_back(std::find(stack.begin(), stack.end(), next), stack.end());
                found.back().push_back(next);
            } else if (!done.count(next)) {
                visit(next);
            }
        }
        onStack.erase(part);
        stack.pop_back();
        // A finished part is not walked again. If the graph has a circle, at least one is found;
        // without one the result is empty.
        done.insert(part);
    };
    // Starts from every part not yet reached, since the graph need not hang together.
    for (const auto &[part, unused] : edges)
        if (!done.count(part))
            visit(part);
    return found;
}

} // namespace

TEST(IncludeRules, TheTreeIsRead) {
    // The rules below hold of nothing if the tree is not where it is looked for.
    size_t includes = 0;
    for (const File &f : tree())
        includes += f.includes.size();
    EXPECT_GT(tree().size(), 100u);
    EXPECT_GT(includes, 300u);
}

TEST(IncludeRules, EachFolderIncludesOnlyWhatItMay) {
    // ADD_FAILURE does not end the test, so one run lists all breaches.
    for (const Breach &b : breaches())
        ADD_FAILURE() << b.file << " includes " << b.included << ": " << b.rule;
}

TEST(IncludeRules, TheMainObjectsOperationsAreDefinedInAtMostSixFilesOfApp) {
    // A set, so a file counts once however many operations it defines.
    std::set<std::string> defining;
    for (const File &f : tree()) {
        std::istringstream lines(f.text);
        for (std::string line; std::getline(lines, line);) {
            const size_t at = line.find("DAROder::");
            // A definition starts its line with the result type; a call is indented.
            if (at != std::string::npos && !line.empty() && line[0] != ' ' && line.find('(', at) != std::string::npos)
                defining.insert(f.path);
        }
    }
    EXPECT_LE(defining.size(), 6u) << ::testing::PrintToString(defining);
    for (const std::string &path : defining)
        EXPECT_EQ(folderOf(path), "app") << path;
}

TEST(IncludeRules, NoIncludeCircle) {
    for (const std::vector<std::string> &circle : circles()) {
        std::string path;
        for (const std::string &part : circle)
            path += (path.empty() ? "" : " -> ") + part;
        // Prints the circle with its first part repeated at the end, as in "a -> b -> a".
        ADD_FAILURE() << path;
    }
}

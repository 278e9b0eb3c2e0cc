// Writing the listing of the selected tree in both formats.
#include "selection/listing.hpp"

#include <orvex/test/utils/xml_printer.hpp>

#include <string>
#include <vector>

namespace orvex {
namespace unit_test {
namespace ut_detail {

namespace {

// What is listed: what runs, and (unless sharded) the disabled units the
// filter reaches but leaves out; suites that hold a listed unit.
std::vector<bool> listed_nodes(tree_index const& tree, unit_selection const& selection)
{
    std::vector<bool> listed(tree.size(), false);
    // Runs from the last node to the first because a suite is shown when one of its children is.
    // That relies on the tree numbering children after their parent: listed[child] must be final
    // before the parent reads it.
    for(std::size_t n = tree.size(); n-- > 0;) {
        bool shown = selection.runs(n)
                     || (selection.left_disabled(n) && !selection.is_excluded(n) && !selection.is_sharded());
        for(std::size_t child : tree[n].m_children)
            shown = shown || listed[child];
        listed[n] = shown;
    }
    // The writers start at the root without asking, so it counts as listed even when nothing below
    // it is.
    listed[0] = true;
    return listed;
}

// The paths of the dependencies that are in the tree.
std::vector<std::string> dependency_paths(tree_index const& tree, test_unit const& tu)
{
    std::vector<std::string> paths;
    for(test_unit_id dep : tu.dependencies()) {
        std::size_t const d = tree.find(dep);
        if(d != tree_index::none)
            paths.push_back(tree.filter_path(d));
    }
    return paths;
}

// Writes nothing for an empty list, so callers need no check; the title "labels" with a and b
// gives " [labels: a, b]".
void write_list(std::ostream& out, char const* title, std::vector<std::string> const& items)
{
    if(items.empty())
        return;
    out << " [" << title << ": ";
    for(std::size_t i = 0; i < items.size(); ++i)
        out << (i ? ", " : "") << items[i];
    out << ']';
}

// Starts with a blank, so calls can follow one another inside a tag. Only the value is escaped;
// the name must already be valid XML.
void write_attribute(std::ostream& out, char const* name, std::string const& value)
{
    out << ' ' << name << "=\"";
    print_escaped_attribute(out, value);
    out << '"';
}

// Writes node n unconditionally and then its listed children, depth first; whether a node is
// listed is decided by the caller, before the recursion.
void write_hrf(std::ostream& out, tree_index const& tree, unit_selection const& selection,
               std::vector<bool> const& listed, std::size_t n)
{
    test_unit const& tu = *tree[n].m_unit;
    out << std::string(2 * tree[n].m_depth, ' ') << tu.p_name.get();
    if(tu.p_timeout.get() != 0)
        out << " [time limit: " << tu.p_timeout << "s]";
    if(tu.p_type == tut_case && tu.p_expected_failures.get() != 0)
        out << " [expected failures: " << tu.p_expected_failures << ']';
    write_list(out, "labels", tu.labels());
    write_list(out, "depends on", dependency_paths(tree, tu));
    // A disabled unit can still run when the selection chose it, so the two cases are told apart.
    if(tu.p_disabled)
        out << (selection.runs(n) ? " [disabled but selected]" : " [disabled]");
    out << '\n';
    for(std::size_t child : tree[n].m_children) {
        if(listed[child])
            write_hrf(out, tree, selection, listed, child);
    }
}

void write_xml(std::ostream& out, tree_index const& tree, unit_selection const& selection,
               std::vector<bool> const& listed, std::size_t n)
{
    test_unit const& tu = *tree[n].m_unit;
    char const* const element = tu.p_type == tut_case ? "TestCase" : "TestSuite";
    // One level deeper than in the HRF listing, because the TestList element encloses the tree:
    // the root, at depth 0, gets two blanks.
    std::string const indent(2 * (tree[n].m_depth + 1), ' ');
    out << indent << '<' << element;
    write_attribute(out, "name", tu.p_name);
    // The master suite is no part of a filter path, so it has none to write.
    if(n != 0)
        write_attribute(out, "path", tree.filter_path(n));
    if(tu.p_timeout.get() != 0)
        out << " timeout=\"" << tu.p_timeout << '"';
    if(tu.p_type == tut_case && tu.p_expected_failures.get() != 0)
        out << " expected_failures=\"" << tu.p_expected_failures << '"';
    if(tu.p_disabled)
        out << " disabled=\"yes\"";
    // A listed unit that does not run is a disabled one the filter left out, a suite shown only
    // for what it holds, or the root; only this exception is marked.
    if(!selection.runs(n))
        out << " selected=\"no\"";

    std::vector<std::string> const dependencies = dependency_paths(tree, tu);
    // Has to be known before the start tag is closed, to choose between "/>" and a separate end
    // tag. Children count only if listed, since the others write nothing.
    bool has_children = !tu.labels().empty() || !dependencies.empty();
    for(std::size_t child : tree[n].m_children)
        has_children = has_children || listed[child];
    if(!has_children) {
        out << "/>\n";
        return;
    }
    out << ">\n";
    for(std::string const& label : tu.labels()) {
        out << indent << "  <Label";
        write_attribute(out, "name", label);
        out << "/>\n";
    }
    for(std::string const& path : dependencies) {
        out << indent << "  <DependsOn";
        write_attribute(out, "path", path);
        out << "/>\n";
    }
    for(std::size_t child : tree[n].m_children) {
        if(listed[child])
            write_xml(out, tree, selection, listed, child);
    }
    out << indent << "</" << element << ">\n";
}

} // namespace

void list_hrf(std::ostream& out, tree_index const& tree, unit_selection const& selection)
{
    write_hrf(out, tree, selection, listed_nodes(tree, selection), 0);
}

void list_xml(std::ostream& out, tree_index const& tree, unit_selection const& selection)
{
    out << "<TestList>\n";
    write_xml(out, tree, selection, listed_nodes(tree, selection), 0);
    out << "</TestList>\n";
}

} // namespace ut_detail
} // namespace unit_test
} // namespace orvex

#pragma once
// The verdict on one run of a protocol, computed from the variant book alone: nothing the
// protocol says is trusted beyond its numbers and the declarations they belong to.
//
// A run is verified when it ended with the conclusion and, for each case E and F:
// - its diagrams fit the kinds of the variant's points (no reaction at the idle
//   one-sided constraint's ends);
// - each printed equation (its equation line, the more precise print) is the equation of
//   equilibrium it declares (system, axis or point), every number within q4's acceptance
//   of 0.01 and what its printed digits allow, and the data rows agree with it;
// - the true reactions of the case in the student's own positive directions (from the
//   book and his diagrams, their one-sided reaction equal to the answer key's) satisfy
//   each printed equation within what its printed digits allow;
// - the nine printed equations are independent;
// - the printed values are the true reactions, within their two decimals and what the
//   accepted numbers can move the solution;
// and the conclusion (RE, RF, the constraint that works) is the book's, and, when a group
// file is given, the completion code is that group's for the variant.

#include <optional>
#include <string>
#include <vector>

#include "data/variant_book.hpp"
#include "group/group_file.hpp"
#include "teacher/protocol_reader.hpp"

namespace q4 {

struct RunVerdict {
    bool verified = false;
    std::vector<std::string> reasons;  // why not, one sentence each; empty when verified
};

// `groups` is the group file's content when one was given (found), else nullptr. `book`
// is the variant book the run must have been made with: a run whose book line names
// another (or that has none, for a book file) is not verified.
RunVerdict check_run(const ProtocolRun& run, const GroupFileContent* groups,
                     const VariantBook& book = built_in_book());

}  // namespace q4

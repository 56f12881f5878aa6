#pragma once
// The node of one note digit: the layout "RecordNumNode.csb", tagged with the digit, its text-atlas
// label "num" showing it. The cell that receives it scales and places it.

namespace tw {
class Node;
}

class NoteDigit {
public:
    NoteDigit() = delete;

    static constexpr const char* kLayoutFile = "RecordNumNode.csb";
    static constexpr const char* kLabelName = "num";

    // nullptr (with a log line) when the layout cannot be loaded or lacks its label.
    static tw::Node* create(int digit);
};

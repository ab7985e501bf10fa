#pragma once

class ListStore;

// What the command toolbar needs of the list it acts on, besides the user events it
// triggers by name (platform/user_event.h). The visual list implements it; the toolbar
// reaches the list through a guarded pointer and does nothing when the list is gone.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // The rows and presentation behind the list (Modify, Describe, the workbook export).
    virtual ListStore *command_store() = 0;
    // The list's own print, without a dialog. 1 or -1.
    virtual int print_list() = 0;
};

/*
 * Implements the toolbar's command buttons and builds the hidden command menu that carries them.
 * Each command function acts only on the target it is handed. The button actions pass
 * `g_datawindow.data()` when clicked, so a list destroyed meanwhile arrives as null through the
 * QPointer. Most buttons only trigger a user event on that target; delete, modify, direct print,
 * export and close do their own work first. `add_command_menu` first builds every item from the
 * table and then attaches the actions by class name.
 */
#include "commands.h"

#include "command_target.h"
#include "dialog_service.h"
#include "dw/list_store.h"
#include "menu_item.h"
#include "menus.h"
#include "globals.h"
#include "user_event.h"
#include "window_registry.h"
#include "workbook_export.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

// The cast gives null for a null target and for a widget that is not a CommandTarget, so callers
// can pass any widget.
ListStore *command_store_of(QWidget *target)
{
    auto *t = dynamic_cast<CommandTarget *>(target);
    return t ? t->command_store() : nullptr;
}

void command_delete(QObject *target)
{
    // The event goes through only when the box answers 1; any other answer returns first and
    // leaves the list untouched.
    if (message_box(QStringLiteral("提示"), QStringLiteral("您确实要清除指定信息吗"),
                    MsgIcon::Question, MsgButtons::YesNo) != 1)
        return;
    trigger_event(target, "user_shanchu");
}

void command_modify(QWidget *target)
{
    if (!target)
        return;
    // Editing is switched on before the event, so the handler finds the list writable. A target
    // without a store still gets the focus and the event.
    if (ListStore *store = command_store_of(target))
        store->modify(QStringLiteral("DataWindow.ReadOnly=No"));
    target->setFocus();
    trigger_event(target, "user_xiugai");
}

void command_print_directly(QWidget *target)
{
    if (auto *t = dynamic_cast<CommandTarget *>(target))
        t->print_list();
}

void command_export(QWidget *target)
{
    // The list is taken before the dialog opens.
    export_list_with_dialog(command_store_of(target));
}

void command_close_window(QMainWindow *frame)
{
    if (!frame)
        return;
    // `findChild` searches the frame's whole child tree and takes the first QMdiArea it finds;
    // with no area, the frame itself is closed.
    auto *area = frame->findChild<QMdiArea *>();
    QMdiSubWindow *sheet = area ? area->currentSubWindow() : nullptr;
    // The background picture window counts as no sheet at all.
    if (!sheet || (sheet->widget() && sheet->widget()->inherits("w_mainbmp"))) {
        frame->close();
        return;
    }
    sheet->close();
}

namespace {

// One command item: its class name, caption, status-bar help, toolbar picture (a stock name or a
// bitmap path), button label, toolbar order and space, and whether its button shows.
struct CommandItem {
    const char *name;
    const char16_t *text;
    const char16_t *microhelp;
    const char *picture;
    const char16_t *label;
    int order;
    int space;
    bool shown;
};

// In menu order.
const CommandItem command_items[] = {
    {"m_gl1", u"", u"", ".\\sysbmp\\kong.bmp", u"<<<<<", 8, 1, false},
    {"m_gl2", u"", u"", ".\\sysbmp\\kong.bmp", u">>>>>", 98, 0, false},
    {"m_com99", u"帮助", u"显示打开窗口的帮助", "Help!", u"帮助", 99, 2, true},
    {"m_com0", u"关闭窗口", u"", "Exit!", u"关闭窗口", 100, 2, true},
    {"m_com1", u"添加", u"添加", "Insert5!", u"添加", 21, 0, false},
    {"m_com2", u"删除", u"删除", ".\\sysbmp\\del.bmp", u"删除", 22, 0, false},
    {"m_com3", u"存储", u"存储", "Save!", u"存储", 23, 0, false},
    {"m_com4", u"放弃", u"刷新", "Undo!", u"刷新", 24, 0, false},
    {"m_com5", u"打印", u"打印", "Print!", u"打印", 29, 0, false},
    {"m_com6", u"制作报表", u"制作报表", "UpdateReturn!", u"制作报表", 25, 0, false},
    {"m_com7", u"导出数据", u"将信息导入Excel中", "Custom043!", u"Excel", 26, 0, false},
    {"m_com8", u"排序", u"排序", "Continue!", u"排序", 27, 0, false},
    {"m_com9", u"计算", u"计算", "Custom060!", u"计算", 20, 0, false},
    {"m_com10", u"转至之前的操作", u"上一步", "Custom036!", u"上一步", 29, 0, false},
    {"m_com11", u"转至之后的操作", u"下一步", "Custom035!", u"下一步", 30, 0, false},
    {"m_com12", u"修改", u"修改", "DosEdit5!", u"更改", 22, 0, false},
    {"m_com13", u"添加条件", u"添加条件", "EnglishEdit!", u"添加条件", 20, 0, false},
    {"m_temp", u"temp", u"", "", u"", 0, 0, true},
    {"m_com14", u"打印", u"打印", "Print!", u"打印", 20, 0, false},
};

// Sends a user event to whatever the command target is when the button is clicked.
std::function<void()> on_target(const char *event)
{
    // The event name is captured as a pointer to a string literal. `g_datawindow` is read at each
    // click, not when the menu is built, so the button follows the current list.
    return [event] { trigger_event(g_datawindow.data(), event); };
}

} // namespace

void add_command_menu(MenuItem *menu)
{
    MenuItem *command = menu->add(QStringLiteral("m_command"), QStringLiteral("控制命令"));
    // The container stays out of the menu bar and has no button of its own; each item's `shown`
    // flag alone decides its button.
    command->set_visible(false);
    command->set_toolbaritemvisible(false);

    // Items are added in table order, so the menu's order is the table's.
    for (const CommandItem &c : command_items) {
        MenuItem *item = command->add(QString::fromLatin1(c.name), QString::fromUtf16(c.text));
        item->set_microhelp(QString::fromUtf16(c.microhelp));
        item->set_toolbaritemname(QString::fromLatin1(c.picture));
        item->set_toolbaritemtext(QString::fromUtf16(c.label));
        item->set_toolbaritemorder(c.order);
        item->set_toolbaritemspace(c.space);
        item->set_toolbaritemvisible(c.shown);
    }

    // `find` is dereferenced without a check, so every name passed to `set` must be one of the
    // table's names.
    auto set = [command](const char *name, std::function<void()> action) {
        command->find(QString::fromLatin1(name))->set_clicked(std::move(action));
    };
    set("m_com99", [] { open_menu_sheet(QStringLiteral("w_about"), 2); });
    set("m_com0", [] { command_close_window(menu_frame()); });
    set("m_com1", on_target("user_tianjia"));
    set("m_com2", [] { command_delete(g_datawindow.data()); });
    set("m_com3", on_target("user_cunchu"));
    set("m_com4", on_target("user_fangqi"));
    // The print set-up takes its list from g_dw itself.
    set("m_com5", [] { open_window(QStringLiteral("w_public_print")); });
    set("m_com6", on_target("user_zhizuobaobiao"));
    set("m_com7", [] { command_export(g_datawindow.data()); });
    set("m_com8", [] {});
    set("m_com9", on_target("user_quanbujisuan"));
    set("m_com10", on_target("user_qian"));
    set("m_com11", on_target("user_hou"));
    set("m_com12", [] { command_modify(g_datawindow.data()); });
    set("m_com13", on_target("user_tianjiatiaojian"));
    set("m_com14", [] { command_print_directly(g_datawindow.data()); });
    set("m_temp", [] {
        // The tips window opens only when opening `w_temp` reports success.
        if (open_window(QStringLiteral("w_temp")))
            open_window(QStringLiteral("w_tipsabc"));
    });
}

/*
 * Registers the four accounting window classes under their own names after loading the resources
 * that hold their list definitions.
 */
#include "accounting_windows.h"

#include "w_cx_lsz.h"
#include "w_qyls.h"
#include "w_tj_lscx.h"
#include "w_tj_xm.h"
#include "window_registry.h"

void register_accounting_windows()
{
    // The list definitions live in this static library's resources.
    Q_INIT_RESOURCE(accounting);
    register_window_class<w_qyls>(QStringLiteral("w_qyls"));
    register_window_class<w_cx_lsz>(QStringLiteral("w_cx_lsz"));
    register_window_class<w_tj_xm>(QStringLiteral("w_tj_xm"));
    register_window_class<w_tj_lscx>(QStringLiteral("w_tj_lscx"));
}

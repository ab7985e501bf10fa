#include "printer_stand_in.h"
#include "test_registry.h"

#include <QApplication>
#include <QTest>

std::vector<TestFactory> &test_registry()
{
    // A function-local static exists before any registrar's static initializer uses it.
    static std::vector<TestFactory> r;
    return r;
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No test prints to the machine's printers.
    set_home_printer_backend(no_printers);
    int failed = 0;
    for (const auto &make : test_registry()) {
        auto test = make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}

#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// One test executable per folder: each test class registers itself here and the
// shared main runs them all.
using TestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<TestFactory> &test_registry();

struct TestRegistrar {
    explicit TestRegistrar(TestFactory f) { test_registry().push_back(std::move(f)); }
};

#define TUVO_TEST(Class)                                                                \
    static TestRegistrar tuvo_registrar_##Class([] { return std::make_unique<Class>(); })

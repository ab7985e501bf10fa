#include "project_windows.h"

#include <QtGlobal>

void register_project_windows()
{
    // The list definitions live in this static library's resources.
    Q_INIT_RESOURCE(projects);
}

#include "project_windows.h"

#include "tab_pictures.h"
#include "w_gcgl.h"
#include "window_registry.h"

void register_project_windows()
{
    // The list definitions live in this static library's resources.
    Q_INIT_RESOURCE(projects);
    register_tab_pictures();
    register_window_class<w_gcgl>(QStringLiteral("w_gcgl"));
}

#include "list_save.h"

#include "dw/list_control.h"
#include "globals.h"

Transaction &list_transaction(ListControl *list)
{
    Transaction *t = list ? list->store()->trans_object() : nullptr;
    return t ? *t : sqlca;
}

ListSave::ListSave(ListControl *list) : m_list(list), m_t(list_transaction(list)), m_work(m_t) {}

bool ListSave::write()
{
    if (!m_list || !m_work.started())
        return false;
    if (m_list->update(true, false) != 1)
        return false;
    m_t.commit();
    if (m_t.SQLCode != 0)
        return false;
    m_list->store()->reset_update();
    return true;
}

void ListSave::rollback()
{
    if (m_work.started())
        m_t.rollback();
}

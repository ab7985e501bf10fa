#pragma once

class ListControl;

// Asks, as a sheet closes, whether to save the changes of its list. 0: the sheet may close
// (nothing changed, saved and committed, or not to be saved); 1: keep it open (cancelled, or
// the save failed: this save's statements rolled back, "存盘时出错！请检查数据的正确性."
// shown, the rows kept with their changes).
int f_savemodify_data(ListControl *p_dw);

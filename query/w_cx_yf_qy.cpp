/*
 * Builds the company payables query from CompanyLedgerQuery with the kind that
 * company_payables_kind() returns.
 */
#include "w_cx_yf_qy.h"

w_cx_yf_qy::w_cx_yf_qy(QWidget *parent) : CompanyLedgerQuery(company_payables_kind(), parent) {}

/*
 * Builds the company receivables query from CompanyLedgerQuery with the kind that
 * company_receivables_kind() returns.
 */
#include "w_cx_ys_qy.h"

w_cx_ys_qy::w_cx_ys_qy(QWidget *parent) : CompanyLedgerQuery(company_receivables_kind(), parent) {}

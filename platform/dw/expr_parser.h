#pragma once

#include "expr_functions.h"

#include <QString>
#include <vector>

// The parsed form of an expression: nodes in one vector, children by index, so that a whole
// expression is a few allocations and evaluation walks plain memory.
enum class ExprOp : unsigned char {
    Literal, Column, Neg, Not,
    Add, Sub, Mul, Div, Pow,
    Eq, Ne, Lt, Gt, Le, Ge,
    And, Or,
    Call,       // fn; arguments args[a .. a+b)
    Aggregate,  // fn over every row; child a
};

struct ExprNode {
    ExprOp op = ExprOp::Literal;
    ExprFn fn = ExprFn::If;
    int a = -1;
    int b = -1;
    int column = -1;    // Column: the index bind() found
    ExprValue literal;  // Literal
    QString name;       // Column: the name as written
};

struct ExprTree {
    std::vector<ExprNode> nodes;
    std::vector<int> args;
    int root = -1;
    bool has_aggregate = false;
};

// Parses `text` into `tree`. False with a message in `error` on a syntax error.
bool expr_parse(const QString &text, ExprTree *tree, QString *error);

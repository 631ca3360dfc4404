// A definition of either kind that an expression or a metatool names by number: a text expression or a
// shape expression, reached through its record base.
#pragma once

#include <optional>

#include "FinPIShapeExpression.h"
#include "FinPITextExpression.h"

class FinPIExpressionDefinition {
public:
    FinPIExpressionDefinition(bool text, twobyte number) {
        if (text) {
            m_text.emplace(static_cast<utwobyte>(number), nullptr, FinPITextExpression::kVersion);
        } else {
            m_shape.emplace(static_cast<utwobyte>(number), 0);
        }
    }
    FinPIViriziData& operator*() {
        return m_text ? static_cast<FinPIViriziData&>(*m_text) : static_cast<FinPIViriziData&>(*m_shape);
    }
    FinPIViriziData* operator->() { return &**this; }

private:
    std::optional<FinPITextExpression> m_text;
    std::optional<FinPIShapeExpression> m_shape;
};

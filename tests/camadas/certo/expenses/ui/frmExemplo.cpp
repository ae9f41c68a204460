#include "expenses/Calculo.h"
#include "kit/PlanilhaZuq.h"
#include <QComboBox>
#include <QtWidgets/QWidget>

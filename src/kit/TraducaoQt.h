#pragma once
// Qt's own texts in Portuguese ("Sim", "Não", "Cancelar" in its dialogs).
class QApplication;

namespace zuq {

// Loads Qt's pt-BR translation into the application; false when the
// translation files are not installed (Qt then keeps its English texts; our
// message boxes label their buttons themselves).
bool instalaTraducaoQt(QApplication& app);

}  // namespace zuq

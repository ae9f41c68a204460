#pragma once
// The record finder: lists the records of one table whose description holds
// a typed word ("*" for all) and hands the chosen record's key back through
// VetorLocalizar. Shown modally by the registry forms.
#include "context/VetorLocalizar.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace zuq {

class ContextoSistema;

class sysfrmLocalizar : public QDialog {
  Q_OBJECT

 public:
  sysfrmLocalizar(ContextoSistema& ctx, VetorLocalizar& vetor, QWidget* pai = nullptr);

  // Closing, by any way, clears the request but its answer.
  void done(int resultado) override;

  QLineEdit* txtLoc;
  QPushButton* cmdLocalizar;
  QPushButton* cmdFechar;
  QLabel* aniLoc;
  QTreeWidget* lstLoc;
  QStatusBar* stbLoc;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void cmdLocalizar_Click();
  void lstLoc_DblClick(QTreeWidgetItem* item);
  void LocalizaPorDesc();
  void ajustaTamanho();

  ContextoSistema& ctx_;
  VetorLocalizar& vetor_;
  bool pesquisou_ = false;
};

}  // namespace zuq

#pragma once
// What the tests of the contact windows share: a small book (two "Ana" in two
// groups, one of them protected; Bruno with a birthday tomorrow and a
// formatted note), the user ZUQ with a password, and the re-check login
// answered by typing into the login window.
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "access/SenhaUsuario.h"
#include "access/ui/sysfrmSenha.h"
#include "contacts/ui/ListaMarcavel.h"
#include "contacts/ui/frmImportContato.h"
#include "data/TransacaoGuarda.h"
#include "kit/sysfrmMensagem.h"
#include "util/DiaSerial.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace zuq::ContatosTeste {

inline const QString Senha = QStringLiteral("segredo");

// The note a rich-edit box stored: "Aniversário: " then "15/03" bold, red,
// 14 pt, then a paragraph "Ligar à tarde" in italics.
inline const QString NotaRtfExemplo = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil Comic Sans "
    "MS;}}{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\f0\\fs20 Anivers\\'e1rio: "
    "\\cf1\\b\\f1\\fs28 15/03\\cf0\\b0\\f0\\fs20\\par \\i Ligar \\'e0 tarde\\i0\\par }");

inline int dia(int d, int m, int a) { return DiaSerial::deData(QDate(a, m, d)); }

inline bool contato(AmbienteTeste& a, const QString& grupo, const QString& nome, bool protegido,
                    const QString& email, int dataNasc = 0, const QString& nota = QString()) {
  return a
      .sql(QStringLiteral("INSERT INTO tbCadAgenda (Grupo, Nome, Email, SolicitaSenha, DataNasc, "
                          "Nota, TelCelFax, TelCasa, Endereco, Observacao) "
                          "VALUES (?, ?, ?, ?, ?, ?, '', '', '', '')"),
           {grupo, nome, email, protegido, dataNasc, nota})
      .ok();
}

// The book every test starts from, and ZUQ's password.
inline bool preparaAgenda(AmbienteTeste& a) {
  TransacaoGuarda t(*a.ctx);
  return a.sql(QStringLiteral("DELETE FROM tbCadAgenda")).ok() &&
         a.sql(QStringLiteral("UPDATE systbUsuario SET Senha = ? WHERE Usuario = 'ZUQ'"),
               {*SenhaUsuario::gera(Senha, SenhaUsuario::CustoSenha::minimo())})
             .ok() &&
         contato(a, QStringLiteral("Família"), QStringLiteral("Ana"), true,
                 QStringLiteral("ana@familia")) &&
         contato(a, QStringLiteral("Trabalho"), QStringLiteral("Ana"), false,
                 QStringLiteral("ana@trabalho")) &&
         contato(a, QStringLiteral("Família"), QStringLiteral("Bruno"), false,
                 QStringLiteral("bruno@familia"), dia(14, 12, 1980), NotaRtfExemplo) &&
         t.confirma();
}

// One value of a contact, or "<nenhum>" when there is no such row.
inline QString valor(AmbienteTeste& a, const QString& grupo, const QString& nome,
                     const QString& coluna) {
  auto r = a.sql(QStringLiteral("SELECT * FROM tbCadAgenda WHERE Grupo = ? AND Nome = ?"),
                 {grupo, nome});
  if (!r.rs || r.rs->Fim()) return QStringLiteral("<nenhum>");
  return r.rs->campo(coluna).toString();
}

inline int quantos(AmbienteTeste& a) {
  auto r = a.sql(QStringLiteral("SELECT Count(*) FROM tbCadAgenda"));
  return r.rs ? r.rs->campo(0).toInt() : -1;
}

// Answers the login window when it opens: the password typed and Enter, or
// "Cancelar" for a null password. A wrong password leaves the window up
// ("Senha não é válida !!"), so it is cancelled then. Counts the openings.
inline void respondeLogin(QObject* contexto, const QString& senha, int* vezes = nullptr) {
  JanelaTeste::aoAbrirModal(contexto, [senha, vezes](QWidget& modal) {
    auto* s = qobject_cast<sysfrmSenha*>(&modal);
    if (!s) {
      qWarning("Esperava a janela de login, veio %s", qPrintable(modal.objectName()));
      modal.close();
      return;
    }
    if (vezes) ++*vezes;
    if (!senha.isNull()) {
      JanelaTeste::digita(s->TxtLoginSenha, senha, false);
      QTest::keyClick(s->TxtLoginSenha, Qt::Key_Return);
    }
    if (s->isVisible()) JanelaTeste::clica(s->lblCancelar);
  });
}

// Clicks the check box of an item, as a person ticks or unticks it.
inline void clicaMarca(ListaMarcavel& lista, int indice) {
  QListWidgetItem* it = lista.item(indice);
  if (!it) return;
  lista.scrollToItem(it);
  const QRect r = lista.visualItemRect(it);
  QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, QPoint(r.left() + 11, r.center().y()));
  JanelaTeste::processa();
}

// Ticks column `coluna` in the import window's list of a field, on its tab.
inline void marcaColuna(frmImportContato& janela, ListaColuna lista, int coluna) {
  ListaMarcavel* l = janela.lista(lista);
  janela.tabColunas->setCurrentWidget(l);
  JanelaTeste::processa();
  if (l->item(coluna) && l->item(coluna)->checkState() != Qt::Checked) clicaMarca(*l, coluna);
}

// Closes the birthday notices left on the screen.
inline void fechaAvisos() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<sysfrmMensagem*>(w)) w->close();
  JanelaTeste::processa();
}

inline QByteArray leArquivo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool escreveArquivo(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace zuq::ContatosTeste

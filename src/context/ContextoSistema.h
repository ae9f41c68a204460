#pragma once
#include "data/BancoDados.h"

#include <QDate>
#include <QSettings>
#include <QStringList>
#include <memory>

class QLockFile;

namespace zuq {

// The values shared by the whole run: the database side (paths, connection,
// gateway), the logged-in user, settings and services. Owned by the
// application and passed to whatever needs it; there is no global state.
// Unsaved changes belong to each window, never to the run.
class ContextoSistema : public BancoDados {
 public:
  ContextoSistema(Servicos servicos, std::unique_ptr<QSettings> configuracoes);
  ~ContextoSistema() override;

  // Settings: native per-user store, or an INI file when one is named
  // (--config FILE or ZUQ_CONFIG).
  static std::unique_ptr<QSettings> criaConfiguracoes(const QString& arquivoIni);

  // The logged-in user (nobody: code 0, level 999).
  qint16 iCodUsuario = 0;
  QString sNomeUsuario;
  qint16 iNivelUsuario = 999;
  QString sLoginUsuario = QStringLiteral("0");
  QString sCarimboLogon;
  bool bLoginConfirmado = false;
  void resetaUsuario();

  QDate dtUltimaAtualizacao;
  QStringList aNomeNivel;  // index 1..10; index 0 is empty

  QSettings& configuracoes() const { return *configuracoes_; }

  // Settings under the operating-system user's own subgroup.
  QString valorDoUsuario(const QString& nome) const;
  void gravaValorDoUsuario(const QString& nome, const QString& valor);

  // The lock that keeps a second copy away from the same data folder.
  void defineTrava(std::unique_ptr<QLockFile> trava);

 private:
  std::unique_ptr<QSettings> configuracoes_;
  std::unique_ptr<QLockFile> trava_;
};

}  // namespace zuq

#pragma once
// An archive being read and extracted. OpenZip reads only the end record and
// the central directory; Extract checks the archive as a whole, then streams
// each entry from the archive through zlib into a temporary file beside its
// destination, which takes the final name only when sizes and CRC-32 check
// out. Memory stays at a few buffers; entry names that would leave the
// target folder are refused.
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace zuq {

class ZipExtractionClass {
 public:
  // Numbers given to ZipError (1-13 are the historic ones).
  enum Erro {
    ErroSemZlib = 1,
    ErroNaoEZip = 2,
    ErroNenhumZipAberto = 3,
    ErroMetodo = 4,
    ErroChecksum = 5,
    ErroNaoExiste = 10,
    ErroJaExiste = 11,
    ErroNaoRemove = 12,
    ErroNaoCriaPasta = 13,
    ErroCorrompido = 14,
    ErroNomeInseguro = 15,
    ErroTamanho = 16,
    ErroSemEspaco = 17,
    ErroGravacao = 18,
    ErroNaoSuportado = 19,
    ErroLeitura = 20,
    ErroSobreposto = 21,
  };

  struct Entrada {
    QString nome;  // as stored, with "/" between folders
    QString comentario;
    QDateTime modificacao;
    quint16 flags = 0;
    quint16 metodo = 0;
    quint32 crc = 0;
    quint32 tamanhoCompactado = 0;
    quint32 tamanhoOriginal = 0;
    quint32 deslocamento = 0;
    bool ePasta() const { return nome.endsWith(QLatin1Char('/')); }
  };

  ZipExtractionClass() = default;
  ZipExtractionClass(const ZipExtractionClass&) = delete;
  ZipExtractionClass& operator=(const ZipExtractionClass&) = delete;
  ~ZipExtractionClass() { CloseZip(); }

  bool OpenZip(const QString& ZipPath);
  // Extracts every entry into FolderPath (created when missing). Without
  // PreservePath only the last part of each name is used. An existing file
  // is replaced only with Overwrite; otherwise it is left and reported (11).
  // A symbolic link at an entry's name is replaced like a file, never written
  // through. Nothing at all is written when entries share their data (21) or
  // the declared sizes together exceed the free space of the folder (17).
  // False when the archive is not open, the folder cannot be made, the run
  // was cancelled, or any entry could not be extracted.
  bool Extract(const QString& FolderPath, bool PreservePath, bool Overwrite);
  void CloseZip();
  static QString ZLibVersion();

  const QList<Entrada>& entradas() const { return entradas_; }
  const QString& comentario() const { return comentario_; }
  int ultimoErro() const { return ultimoErro_; }
  const QString& ultimaDescricao() const { return ultimaDescricao_; }
  // Every error since OpenZip as a Portuguese sentence for the person (the
  // historic numbers keep their historic texts in ZipError).
  const QStringList& mensagens() const { return mensagens_; }

  // Notifications: Progress after each entry (set Cancel to stop), Status
  // texts and every error with its number.
  std::function<void(bool& Cancel, int Percent)> Progress;
  std::function<void(const QString& Text)> Status;
  std::function<void(int Number, const QString& Description)> ZipError;
  // Lets pending window events run after each entry, so that a long
  // extraction keeps the windows painted. Off for a small archive read while
  // a window is being set up, when no other window may take input yet.
  bool processaEventos = true;
  // The free bytes of the disk that holds a folder; the system's answer
  // when not set (tests give a small disk).
  std::function<qint64(const QString& pasta)> EspacoLivre;

 private:
  bool erro(int numero, const QString& descricao, const QString& portugues = QString());
  void status(const QString& texto);
  bool leDiretorioCentral(qint64 posicaoFim, quint32 inicio, quint32 tamanho, int total);
  static bool tamanhosPossiveis(const Entrada& e);
  qint64 espacoLivre(const QString& pasta) const;
  bool verificaEntradas(const QString& pasta);
  bool inicioDosDados(const Entrada& e, qint64* inicio);
  bool extraiEntrada(const Entrada& e, const QString& destino, const QString& nomeMostrado);
  bool copiaDados(const Entrada& e, qint64 inicioDados, QFileDevice& saida, const QString& destino);

  QFile arquivo_;
  QString caminho_;
  bool aberto_ = false;
  quint16 discoFim_ = 0;
  quint16 discoCentral_ = 0;
  qint64 inicioCentral_ = 0;
  QList<Entrada> entradas_;
  QString comentario_;
  int ultimoErro_ = 0;
  QString ultimaDescricao_;
  QStringList mensagens_;
};

}  // namespace zuq
